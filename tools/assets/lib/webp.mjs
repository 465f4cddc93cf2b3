// Lossless WebP through the webp package's cwebp and dwebp: atlas pages ship as WebP, which holds this art in about
// two thirds of what PNG needs. Every pixel comes back as it went in, but for the colour under a fully clear pixel,
// which the encoder may change (the loader premultiplies, so it draws as nothing either way).
import { spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

function run(tool, args) {
    const r = spawnSync(tool, args, { encoding: "utf8" });
    if (r.error) throw new Error(`${tool}: ${r.error.code === "ENOENT" ? "not installed (tools/setup installs it)" : r.error.message}`);
    if (r.status !== 0) throw new Error(`${tool} failed: ${(r.stderr || "").trim()}`);
}

// A private scratch folder for one call, removed afterwards.
function withScratch(work) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), `webp-${crypto.randomBytes(4).toString("hex")}-`));
    try {
        return work(dir);
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// A PNG's pixels as lossless WebP bytes, at the encoder's slowest and smallest setting.
export function webpFromPng(png) {
    return withScratch((dir) => {
        const input = path.join(dir, "in.png"), output = path.join(dir, "out.webp");
        fs.writeFileSync(input, png);
        run("cwebp", ["-quiet", "-lossless", "-z", "9", "-metadata", "none", input, "-o", output]);
        return fs.readFileSync(output);
    });
}

// WebP bytes to { w, h, pixels } in straight-alpha RGBA8.
export function decodeWebp(bytes) {
    return withScratch((dir) => {
        const input = path.join(dir, "in.webp"), output = path.join(dir, "out.pam");
        fs.writeFileSync(input, bytes);
        run("dwebp", ["-quiet", "-pam", input, "-o", output]);
        const pam = fs.readFileSync(output);
        const end = pam.indexOf("ENDHDR\n");
        if (end < 0) throw new Error("dwebp wrote no PAM header");
        const header = pam.subarray(0, end).toString("latin1");
        const field = (name) => Number((header.match(new RegExp(`^${name} (\\d+)$`, "m")) || [])[1]);
        const w = field("WIDTH"), h = field("HEIGHT");
        if (!(w > 0 && h > 0) || field("DEPTH") !== 4) throw new Error("dwebp wrote a PAM that is not RGBA");
        const pixels = pam.subarray(end + 7, end + 7 + w * h * 4);
        if (pixels.length !== w * h * 4) throw new Error("dwebp wrote a short PAM");
        return { w, h, pixels: Buffer.from(pixels) };
    });
}

// Straight alpha to premultiplied, as the rasteriser gives pictures.
export function premultiply(rgba) {
    const out = Buffer.alloc(rgba.length);
    for (let i = 0; i < rgba.length; i += 4) {
        const a = rgba[i + 3];
        out[i + 3] = a;
        for (let k = 0; k < 3; k++) out[i + k] = Math.round((rgba[i + k] * a) / 255);
    }
    return out;
}

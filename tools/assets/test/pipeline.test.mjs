// Tests of the asset pipeline: packing, extrusion, options, incremental builds, videos as patches, clip levels and the
// name check.
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Resvg } from "@resvg/resvg-js";
import { pack } from "../lib/pack.mjs";
import { encodePng, unpremultiply } from "../lib/png.mjs";
import { decodeWebp, premultiply } from "../lib/webp.mjs";
import { stats, TARGET_DB, CEILING_DB } from "../lib/sound.mjs";
import { check } from "../check-names.mjs";
import { changedRects, composeFrame } from "../lib/video.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.join(here, "..", "build.mjs");
const sharedSource = path.join(here, "..", "..", "..", "src", "App", "Assets");

const scratchDirs = [];
function scratch() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "duomino-pipeline-"));
    scratchDirs.push(dir);
    return dir;
}
after(() => scratchDirs.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
function write(dir, rel, text) {
    fs.mkdirSync(path.dirname(path.join(dir, rel)), { recursive: true });
    fs.writeFileSync(path.join(dir, rel), text);
}
function run(source, out, cache, extra = []) {
    return spawnSync(process.execPath, [build, "--name", "toy", "--source", source, "--out", out, "--cache", cache, ...extra], { encoding: "utf8" });
}
// Page pixels (premultiplied RGBA): a WebP page decoded by the webp package's tool, a PNG by the rasteriser from an
// SVG that holds only the page.
function pagePixels(file) {
    const bytes = fs.readFileSync(file);
    if (file.endsWith(".webp")) {
        const page = decodeWebp(bytes);
        return { ...page, pixels: premultiply(page.pixels) };
    }
    const w = bytes.readUInt32BE(16), h = bytes.readUInt32BE(20);
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}"><image width="${w}" height="${h}" href="data:image/png;base64,${bytes.toString("base64")}"/></svg>`;
    return { w, h, pixels: new Resvg(svg).render().pixels };
}
function tree(dir) {
    const out = {};
    const walk = (d) => {
        for (const e of fs.readdirSync(d, { withFileTypes: true })) {
            const full = path.join(d, e.name);
            if (e.isDirectory()) walk(full);
            else out[path.relative(dir, full)] = fs.statSync(full).mtimeMs;
        }
    };
    if (fs.existsSync(dir)) walk(dir);
    return out;
}

test("packing places every box once, inside its page, with no overlap, the same way every time", () => {
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    const boxes = Array.from({ length: 400 }, (_, i) => ({ key: `b${i}`, w: 4 + Math.floor(random() * 300), h: 4 + Math.floor(random() * 200) }));
    const { pages, places } = pack(boxes, 2048);
    assert.ok(pages.length >= 2, "this much needs more than one page");
    assert.equal(places.size, boxes.length);
    for (const p of pages) assert.ok(p.w <= 2048 && p.h <= 2048);
    const byPage = new Map();
    for (const box of boxes) {
        const at = places.get(box.key);
        assert.ok(at.x >= 0 && at.y >= 0 && at.x + box.w <= pages[at.page].w && at.y + box.h <= pages[at.page].h, box.key);
        if (!byPage.has(at.page)) byPage.set(at.page, []);
        byPage.get(at.page).push({ ...at, w: box.w, h: box.h, key: box.key });
    }
    for (const list of byPage.values())
        for (let i = 0; i < list.length; i++)
            for (let j = i + 1; j < list.length; j++) {
                const a = list[i], b = list[j];
                const apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                assert.ok(apart, `${a.key} overlaps ${b.key}`);
            }
    assert.deepEqual([...pack(boxes, 2048).places], [...places]);
    // A small set gets a small page.
    assert.deepEqual(pack([{ key: "a", w: 100, h: 50 }], 2048).pages, [{ w: 128, h: 64 }]);
    assert.throws(() => pack([{ key: "huge", w: 2049, h: 10 }], 2048), /huge/);
});

test("a set builds its sprites with options, extruded edges, variants, icons and clips, and redoes nothing unchanged", () => {
    const source = scratch(), out = scratch(), cache = scratch();
    // A solid sprite whose four edges differ, so extrusion can be seen on each side.
    write(source, "Edges.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" data-slice="2 3 4 1" data-pivot="0.5 0">
        <rect width="10" height="10" fill="#00FF00"/><rect width="10" height="1" fill="#FF0000"/><rect y="9" width="10" height="1" fill="#0000FF"/></svg>`);
    write(source, "Blob.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10" data-scale="2"><circle cx="5" cy="5" r="5" fill="#2F8CFF"/></svg>`);
    write(source, "Blob.json", `{"variants": {"Red": {"#2F8CFF": "#FF4D5E"}}}`);
    write(source, "Big.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" data-export="128" data-atlas="false"><rect width="64" height="64" fill="#123456"/></svg>`);
    write(source, "icons.txt", "# a comment\nPause ph:pause-fill 24 #FF0000  # red\n");
    write(source, "sounds/Beep.json", `{"parts": [{"synth": ["0.05", "sine", "880"]}]}`);
    write(source, "data/Tracks/Oval.json", `{"laps": 3}`);
    const first = run(source, out, cache);
    assert.equal(first.status, 0, first.stderr);

    const manifest = JSON.parse(fs.readFileSync(path.join(out, "manifest.json"), "utf8"));
    assert.deepEqual(Object.keys(manifest.sprites).sort(), ["Blob", "BlobRed", "Edges", "Pause"]);
    assert.deepEqual(manifest.sprites.Edges.slice, [2, 3, 4, 1]);
    assert.deepEqual(manifest.sprites.Edges.pivot, [0.5, 0]);
    assert.deepEqual(manifest.sprites.Blob.size, [20, 10]);
    assert.deepEqual(manifest.sprites.Blob.rect.slice(2), [40, 20], "data-scale 2 doubles the pixels, not the units");
    assert.deepEqual(manifest.sprites.Pause.size, [24, 24]);
    assert.deepEqual(manifest.clips, { Beep: "sounds/Beep.wav" });
    assert.deepEqual(manifest.data, { "Tracks/Oval": "data/Tracks/Oval.json" });
    assert.equal(fs.readFileSync(path.join(out, "data/Tracks/Oval.json"), "utf8"), `{"laps": 3}`);
    assert.ok(fs.existsSync(path.join(out, "Big.png")), "exported alone");
    assert.equal(fs.readFileSync(path.join(out, "Big.png")).readUInt32BE(16), 128);
    assert.match(fs.readFileSync(path.join(out, "credits.txt"), "utf8"), /Phosphor/);

    const page = pagePixels(path.join(out, manifest.pages[0].file));
    const at = (x, y) => Array.from(page.pixels.subarray((y * page.w + x) * 4, (y * page.w + x) * 4 + 4));
    const [x, y, w, h] = manifest.sprites.Edges.rect;
    for (let p = 1; p <= 2; p++) {
        assert.deepEqual(at(x + 4, y - p), at(x + 4, y), "top row extruded");
        assert.deepEqual(at(x + 4, y + h - 1 + p), at(x + 4, y + h - 1), "bottom row extruded");
        assert.deepEqual(at(x - p, y + 5), at(x, y + 5), "left column extruded");
        assert.deepEqual(at(x + w - 1 + p, y + 5), at(x + w - 1, y + 5), "right column extruded");
        assert.deepEqual(at(x - p, y - p), at(x, y), "corner extruded");
    }
    assert.deepEqual(at(x + 4, y), [255, 0, 0, 255]);
    assert.deepEqual(at(x + 4, y + h - 1), [0, 0, 255, 255]);
    // The recoloured variant really is red.
    const [bx, by, bw, bh] = manifest.sprites.BlobRed.rect;
    const red = at(bx + bw / 4, by + bh / 2);
    [255, 77, 94, 255].forEach((v, k) => assert.ok(Math.abs(red[k] - v) <= 2, `${red} is not #FF4D5E`));

    // Unchanged inputs: the outputs keep their times and the cache gains nothing.
    const outputsBefore = tree(out), cacheBefore = tree(cache);
    const again = run(source, out, cache);
    assert.equal(again.status, 0, again.stderr);
    const outputsAfter = tree(out);
    for (const [file, time] of Object.entries(outputsBefore))
        if (file !== "manifest.json") assert.equal(outputsAfter[file], time, `${file} was rewritten`);
    assert.deepEqual(Object.keys(tree(cache)).sort(), Object.keys(cacheBefore).sort());

    // One changed picture: one new raster, a new page, the clip untouched.
    write(source, "Blob.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10" data-scale="2"><circle cx="5" cy="5" r="4" fill="#2F8CFF"/></svg>`);
    assert.equal(run(source, out, cache).status, 0);
    const added = Object.keys(tree(cache)).filter((f) => !(f in cacheBefore));
    assert.equal(added.filter((f) => f.startsWith("raster")).length, 2, "Blob and BlobRed");
    assert.equal(added.filter((f) => f.startsWith("sounds")).length, 0);
    assert.equal(tree(out)["sounds/Beep.wav"], outputsBefore["sounds/Beep.wav"]);

    // Gone from the source, gone from the output.
    fs.rmSync(path.join(source, "sounds/Beep.json"));
    assert.equal(run(source, out, cache).status, 0);
    assert.ok(!fs.existsSync(path.join(out, "sounds/Beep.wav")));
});

test("mistakes in a set stop the build with a line that names them", () => {
    const cases = [
        ["a slice wider than the sprite", { "A.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" data-slice="6 1 6 1"/>` }, /A\.svg: slice/],
        ["an unknown option", { "A.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" data-slise="1 1 1 1"/>` }, /data-slise/],
        ["more pixels for a soft picture", { "A.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" data-lowres="0.5"/>` }, /data-lowres/],
        ["two sprites of one name", { "A.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>`, "more/A.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>` }, /"A" comes from both/],
        ["an icon that does not exist", { "icons.txt": "Nope ph:no-such-icon 24" }, /ph:no-such-icon/],
        ["an icon package we do not have", { "icons.txt": "Nope nosuchset:icon 24" }, /nosuchset/],
        ["two data files of one name", { "data/A.json": "{}", "data/A.txt": "" }, /"A" is also/],
        ["a recipe that is not JSON", { "sounds/Bad.json": "{parts" }, /sounds\/Bad\.json/],
        ["a recipe that passes an option", { "sounds/Bad.json": `{"parts": [{"synth": ["1", "sine", "440"], "effects": ["--output", "x"]}]}` }, /is an option/],
        ["a recipe that makes silence", { "sounds/Bad.json": `{"parts": [{"synth": ["0.1", "sine", "440"], "effects": ["vol", "0"]}]}` }, /silence/],
    ];
    for (const [what, files, message] of cases) {
        const source = scratch();
        for (const [rel, text] of Object.entries(files)) write(source, rel, text);
        const result = run(source, scratch(), scratch());
        assert.notEqual(result.status, 0, what);
        assert.match(result.stderr, message, what);
    }
});

test("a clip ships in ADPCM where its error stays far below it, and in PCM where it would not", () => {
    const source = scratch(), out = scratch();
    write(source, "sounds/Tone.json", `{"parts": [{"synth": ["0.3", "sine", "440"]}]}`);
    // Hiss above 3 kHz: the codec's step cannot follow it.
    write(source, "sounds/Hiss.json", `{"parts": [{"synth": ["0.3", "whitenoise"], "effects": ["highpass", "6000"]}]}`);
    const result = run(source, out, scratch());
    assert.equal(result.status, 0, result.stderr);
    const format = (name) => fs.readFileSync(path.join(out, "sounds", `${name}.wav`)).readUInt16LE(20);
    assert.equal(format("Tone"), 0x11);
    assert.equal(format("Hiss"), 1);
});

test("a resolution below 1 draws every sprite that much smaller in pixels, its units and borders as they were", () => {
    const source = scratch(), out = scratch();
    write(source, "Glow.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" data-lowres="2"><circle cx="50" cy="50" r="50" fill="#FFE38A"/></svg>`);
    write(source, "Panel.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 40" data-slice="10 10 10 10"><rect width="100" height="40" fill="#FFFFFF"/></svg>`);
    write(source, "Blob.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10" data-scale="2"><circle cx="5" cy="5" r="5" fill="#2F8CFF"/></svg>`);
    const result = run(source, out, scratch(), ["--resolution", "0.8"]);
    assert.equal(result.status, 0, result.stderr);
    const { sprites } = JSON.parse(fs.readFileSync(path.join(out, "manifest.json"), "utf8"));
    assert.deepEqual(sprites.Panel.rect.slice(2), [80, 32]);
    assert.deepEqual(sprites.Panel.size, [100, 40]);
    assert.deepEqual(sprites.Panel.slice, [10, 10, 10, 10]);
    assert.deepEqual(sprites.Blob.rect.slice(2), [32, 16], "data-scale 2 at 0.8");
    assert.deepEqual(sprites.Glow.rect.slice(2), [40, 40], "a soft picture takes half the phone's pixels");
    assert.deepEqual(sprites.Glow.size, [100, 100]);
    const full = scratch();
    assert.equal(run(source, full, scratch()).status, 0);
    const desktop = JSON.parse(fs.readFileSync(path.join(full, "manifest.json"), "utf8")).sprites;
    assert.deepEqual(desktop.Glow.rect.slice(2), [100, 100], "at full resolution it keeps every pixel");
    const phone = scratch();
    assert.equal(run(source, phone, scratch(), ["--lowres"]).status, 0);
    const sharp = JSON.parse(fs.readFileSync(path.join(phone, "manifest.json"), "utf8")).sprites;
    assert.deepEqual(sharp.Glow.rect.slice(2), [50, 50], "at full resolution for the phone a soft picture still has fewer");
    assert.deepEqual(sharp.Panel.rect.slice(2), [100, 40]);
    assert.notEqual(run(source, scratch(), scratch(), ["--resolution", "2"]).status, 0, "more pixels than a unit's is refused");
});

test("a page with a tolerance keeps every colour within it and alpha exactly, and packs smaller", () => {
    // Art as the pages hold it: a shaded ball, a see-through glow and flat shapes with soft edges.
    const w = 256, h = 128;
    const art = new Resvg(`<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}">
        <defs><radialGradient id="ball" cx="0.4" cy="0.35"><stop offset="0" stop-color="#FFC14D"/><stop offset="1" stop-color="#D9381E"/></radialGradient>
        <radialGradient id="glow"><stop offset="0" stop-color="#7FE0FF"/><stop offset="1" stop-color="#7FE0FF" stop-opacity="0"/></radialGradient></defs>
        <circle cx="64" cy="64" r="60" fill="url(#ball)"/><circle cx="180" cy="50" r="48" fill="url(#glow)"/>
        <rect x="140" y="90" width="100" height="30" rx="12" fill="#2F8CFF" stroke="#14213D" stroke-width="4"/></svg>`).render();
    const rgba = unpremultiply(Buffer.from(art.pixels));
    const exact = encodePng(rgba, w, h);
    const near = encodePng(rgba, w, h, { tolerance: 2 });
    assert.ok(near.length < exact.length * 0.8, `${near.length} bytes against ${exact.length}`);
    const dir = scratch();
    fs.writeFileSync(path.join(dir, "exact.png"), exact);
    fs.writeFileSync(path.join(dir, "near.png"), near);
    // Decoded premultiplied, as the loader does: a clear pixel's colour is gone either way.
    const a = pagePixels(path.join(dir, "exact.png")).pixels, b = pagePixels(path.join(dir, "near.png")).pixels;
    let worst = 0;
    for (let i = 0; i < a.length; i++) {
        if (i % 4 === 3) assert.equal(b[i], a[i], "alpha is exact");
        else worst = Math.max(worst, Math.abs(a[i] - b[i]));
    }
    assert.ok(worst <= 2, `a channel moved by ${worst}`);
});

test("the changed cells of a frame merge along rows and down columns of the same span", () => {
    // A 48 x 40 key of zeros and a frame with single pixels set; cells of 16, the last row of cells cut at 40.
    const cases = [
        { name: "nothing changed", pixels: [], rects: [] },
        { name: "one pixel marks its whole cell", pixels: [[20, 3]], rects: [[16, 0, 16, 16]] },
        { name: "two neighbours in a row are one rect", pixels: [[1, 1], [17, 1]], rects: [[0, 0, 32, 16]] },
        { name: "a gap keeps two", pixels: [[1, 1], [40, 1]], rects: [[0, 0, 16, 16], [32, 0, 16, 16]] },
        { name: "the same span down a column is one rect, cut at the frame's edge", pixels: [[1, 1], [1, 20], [1, 39]], rects: [[0, 0, 16, 40]] },
        { name: "a wider run below starts its own", pixels: [[1, 1], [1, 20], [17, 20]], rects: [[0, 0, 16, 16], [0, 16, 32, 16]] },
    ];
    const key = { w: 48, h: 40, pixels: Buffer.alloc(48 * 40 * 4) };
    for (const c of cases) {
        const frame = { w: 48, h: 40, pixels: Buffer.alloc(48 * 40 * 4) };
        for (const [x, y] of c.pixels) frame.pixels[(y * 48 + x) * 4 + 1] = 9;
        assert.deepEqual(changedRects(key, frame, { cell: 16, tolerance: 2 }), c.rects, c.name);
    }
    const faint = { w: 48, h: 40, pixels: Buffer.alloc(48 * 40 * 4, 2) };
    assert.deepEqual(changedRects(key, faint, { cell: 16, tolerance: 2 }), [], "within the tolerance is no change");
});

test("a video keeps its key frame whole and a later frame as patches that put it together again", () => {
    const source = scratch(), out = scratch(), cache = scratch();
    // A red square on an opaque board moves from the first cell column to the third; in the third frame a corner of
    // the board is gone, and a clear patch drawn over the key would not clear it, so that frame stays whole.
    const frame = (square, board = "M0 0H64V48H0Z") =>
        `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><path d="${board}" fill="#2F6B4F"/><rect x="${square}" y="20" width="8" height="8" fill="#FF4D5E"/></svg>`;
    write(source, "ToyVideo01.svg", frame(4));
    write(source, "ToyVideo02.svg", frame(36));
    write(source, "ToyVideo03.svg", frame(4, "M0 0H48V16H64V48H0Z"));
    const result = run(source, out, cache);
    assert.equal(result.status, 0, result.stderr);
    const { sprites } = JSON.parse(fs.readFileSync(path.join(out, "manifest.json"), "utf8"));
    const [key, moved, faded] = ["ToyVideo01", "ToyVideo02", "ToyVideo03"].map((n) => sprites[n]);
    assert.equal(key.patches, undefined);
    assert.deepEqual(moved.rect, key.rect, "drawn from the key's place");
    assert.deepEqual(moved.size, key.size);
    assert.deepEqual(moved.patches.map((p) => p.slice(2)), [[16, 16, 0, 16], [16, 16, 32, 16]], "where the square was and where it went");
    assert.equal(faded.patches, undefined);
    assert.notDeepEqual(faded.rect, key.rect, "a whole frame has a place of its own");

    // Put together from the page as the engine draws it, the moved frame is the frame (the page moves colours by at
    // most two steps).
    const page = pagePixels(path.join(out, "page0.webp"));
    const composed = composeFrame(page, moved.rect, moved.patches);
    const expected = new Resvg(frame(36)).render().pixels;
    let worst = 0;
    for (let i = 0; i < expected.length; i++) worst = Math.max(worst, Math.abs(composed.pixels[i] - expected[i]));
    assert.ok(worst <= 3, `a channel is ${worst} off`);
});

test("a set whose thumbnails are gathered elsewhere leaves out only the ones directly in its folder", () => {
    const source = scratch(), out = scratch(), cache = scratch();
    const square = '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#2F8CFF"/></svg>';
    for (const file of ["ToyThumbnail.svg", "Toy_thumb_2.svg", "Board.svg", "skins/ThumbWar.svg"]) write(source, file, square);
    const names = (extra) => {
        const result = run(source, out, cache, extra);
        assert.equal(result.status, 0, result.stderr);
        return Object.keys(JSON.parse(fs.readFileSync(path.join(out, "manifest.json"), "utf8")).sprites).sort();
    };
    assert.deepEqual(names([]), ["Board", "ThumbWar", "ToyThumbnail", "Toy_thumb_2"]);
    assert.deepEqual(names(["--thumbnails-elsewhere"]), ["Board", "ThumbWar"]);
});

test("the shared clips sit at one loudness, below the ceiling, and start and end at rest", () => {
    const root = process.env.DUOMINO_ASSETS;
    assert.ok(root && fs.existsSync(path.join(root, "shared", "manifest.json")), "build the shared set first (DUOMINO_ASSETS)");
    const manifest = JSON.parse(fs.readFileSync(path.join(root, "shared", "manifest.json"), "utf8"));
    const recipes = fs.readdirSync(path.join(sharedSource, "sounds")).filter((f) => f.endsWith(".json"));
    assert.equal(Object.keys(manifest.clips).length, recipes.length);
    for (const [name, file] of Object.entries(manifest.clips)) {
        const full = path.join(root, "shared", file);
        const level = JSON.parse(fs.readFileSync(path.join(sharedSource, "sounds", `${name}.json`), "utf8")).level ?? 0;
        const bytes = fs.readFileSync(full);
        // ADPCM or, where that would be too far from the clip, PCM. An ADPCM clip's fact chunk holds its length (the
        // last block is padded): measure that much.
        const adpcm = bytes.readUInt16LE(20) === 0x11;
        assert.ok(adpcm || bytes.readUInt16LE(20) === 1, `${name} is IMA ADPCM or PCM`);
        assert.equal(bytes.readUInt16LE(34), adpcm ? 4 : 16, `${name} is 4-bit ADPCM or 16-bit PCM`);
        const frames = adpcm ? bytes.readUInt32LE(bytes.indexOf("fact") + 8) : (bytes.length - bytes.indexOf("data") - 8) / 2;
        const trimmed = path.join(scratch(), `${name}.wav`);
        spawnSync("sox", [full, "-e", "signed-integer", "-b", "16", trimmed, "trim", "0", `${frames}s`]);
        const { peakDb, rmsPeakDb } = stats(trimmed);
        // The ceiling is set before the clip is encoded; the codec's error may take a peak up to half a dB past it,
        // still well short of clipping.
        assert.ok(peakDb <= CEILING_DB + 0.5, `${name} peaks at ${peakDb} dB`);
        // Either at the common loudness or held below it by the ceiling.
        const atTarget = Math.abs(rmsPeakDb - (TARGET_DB + level)) < 0.6;
        assert.ok(atTarget || peakDb > CEILING_DB - 0.2, `${name} sits at ${rmsPeakDb} dB, peak ${peakDb} dB`);
        assert.equal(bytes.readUInt16LE(22), 1, `${name} is mono`);
        assert.equal(bytes.readUInt32LE(24), 22050, `${name} is 22.05 kHz`);
        const samples = spawnSync("sox", [trimmed, "-t", "raw", "-"]).stdout;
        assert.ok(Math.abs(samples.readInt16LE(0)) < 300 && Math.abs(samples.readInt16LE(samples.length - 2)) < 300, `${name} clicks`);
    }
});

test("the name check finds a misspelt sprite, clip or font with its place, and skips comments", () => {
    const dir = scratch();
    const src = path.join(dir, "src");
    write(dir, "shared.json", JSON.stringify({ set: "shared", sprites: { Coin: {} }, clips: { Click: "c.wav" }, fonts: { LilitaOne: "f.ttf" }, data: { Bots: "data/Bots.txt" } }));
    write(dir, "race.json", JSON.stringify({ set: "Race", sprites: { Car: {}, Coin: {} } }));
    write(src, "App/Home/Home.cpp", 'auto a = Sprite("Coin");\nauto b = Sprite("Coni"); // typo\n// Sprite("InAComment")\nSound("Click"); Font("LilitaOne"); Sound("Clik"); Data("Bots");\nUi::Sprite(parent, "NotALookup");\n');
    write(src, "App/Games/Race/Race.cpp", 'Sprite("Car"); Sprite("Coin");\n');
    write(src, "App/Games/Pool/Pool.cpp", 'Sprite("Car");\n');
    const { problems, uses } = check(src, [
        { manifest: path.join(dir, "shared.json"), scope: src },
        { manifest: path.join(dir, "race.json"), scope: path.join(src, "App/Games/Race") },
    ]);
    assert.equal(uses, 9);
    assert.deepEqual(problems.sort(), [
        'App/Games/Pool/Pool.cpp:1: Sprite("Car") is in none of: shared',
        'App/Home/Home.cpp:2: Sprite("Coni") is in none of: shared',
        'App/Home/Home.cpp:4: Sound("Clik") is in none of: shared',
        'set "Race" has sprite "Coin", which the "shared" set has too',
    ].sort());
});

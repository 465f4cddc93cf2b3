#!/usr/bin/env node
// Builds one asset set:
//   node build.mjs --name NAME --source DIR --out DIR [--cache DIR] [--scale PX_PER_UNIT] [--resolution FACTOR]
//                  [--text-fonts DIR]
//                  [--thumbnails-elsewhere] [--lowres]
// (--text-fonts: another asset folder whose fonts.txt sets the SVGs' text when this one lists no fonts;
// --resolution: every sprite's pixels per unit times this, data-scale included, for a screen that draws the canvas
// that much smaller than one pixel a unit; --lowres: soft pictures (data-lowres) get fewer pixels, as they do at any
// resolution below 1, for the phone; --thumbnails-elsewhere: leave out the SVGs directly in the folder whose
// name holds "Thumb" or "thumb", which the build gathers into a set of their own.)
//
// From the source folder it makes, in the output folder:
//   manifest.json   pages, sprites (page, pixel rect, size in units, pivot, nine-slice borders), clips, fonts
//   pageN.webp      atlas pages of at most 2048 x 2048 (lossless WebP), straight alpha, 2 px padding with extruded
//                   edges, colour within PAGE_TOLERANCE of the pictures
//   NAME.png        standalone pictures of SVGs that ask for data-export
//   fonts/*.ttf     fonts listed in fonts.txt, copied from their packages
//   sounds/*.wav    clips made from the recipes in sounds/*.json (IMA ADPCM)
//   data/...        the files of data/, as they are
//   credits.txt     the licences of what was taken from packages
// Rasters, pages and clips are cached by the hash of what makes them, so an unchanged input is never redone and a
// second build folder (another preset) reuses the first one's work.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { Resvg } from "@resvg/resvg-js";
import { encodePng, unpremultiply } from "./lib/png.mjs";
import { webpFromPng } from "./lib/webp.mjs";
import { pack } from "./lib/pack.mjs";
import { NAME_PATTERN, iconCredit, iconSources, svgSources } from "./lib/svg.mjs";
import { renderRecipe } from "./lib/sound.mjs";
import { VIDEO_CELL, VIDEO_MARGIN, layOutVideo, videoGroups } from "./lib/video.mjs";

const require = createRequire(import.meta.url);
// Bump when a change here alters what the same inputs produce.
const PIPELINE_VERSION = 4;
const SOUND_RENDERER = fs.readFileSync(new URL("./lib/sound.mjs", import.meta.url));
const PAGE_SIZE = 2048;
const PADDING = 2;
// How far a page's colour channels may move (out of 255) to pack smaller: see encodePng. Two steps is below what
// an eye can tell apart even side by side, and it never bands, as it follows the picture.
const PAGE_TOLERANCE = 2;
const RESVG_VERSION = require("@resvg/resvg-js/package.json").version;

function parseArgs(argv) {
    const args = { scale: 1, resolution: 1, "thumbnails-elsewhere": false, lowres: false };
    for (let i = 0; i < argv.length; i += 2) {
        const key = argv[i].replace(/^--/, "");
        if (key === "thumbnails-elsewhere" || key === "lowres") {
            args[key] = true;
            i -= 1;
            continue;
        }
        if (!["name", "source", "out", "cache", "scale", "resolution", "text-fonts"].includes(key) || argv[i + 1] === undefined)
            throw new Error("usage: build.mjs --name NAME --source DIR --out DIR [--cache DIR] [--scale N] [--resolution N] [--text-fonts DIR]");
        args[key] = key === "scale" || key === "resolution" ? Number(argv[i + 1]) : argv[i + 1];
    }
    if (!args.name || !args.source || !args.out) throw new Error("--name, --source and --out are needed");
    if (!NAME_PATTERN.test(args.name)) throw new Error(`set name "${args.name}" is not letters and digits`);
    if (!(args.scale > 0)) throw new Error("--scale must be positive");
    if (!(args.resolution > 0 && args.resolution <= 1)) throw new Error("--resolution must be above 0 and at most 1");
    args.source = path.resolve(args.source);
    args.out = path.resolve(args.out);
    args.cache = path.resolve(args.cache || path.join(args.out, ".cache"));
    return args;
}

const hash = (...parts) => {
    const h = crypto.createHash("sha256");
    for (const part of parts) h.update(typeof part === "string" || Buffer.isBuffer(part) ? part : JSON.stringify(part)).update("\0");
    return h.digest("hex").slice(0, 32);
};

// Writes through a temporary file, so a reader (or a build in another folder) never sees half a file.
function writeAtomic(file, bytes) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const tmp = `${file}.${process.pid}.tmp`;
    fs.writeFileSync(tmp, bytes);
    fs.renameSync(tmp, file);
}

// Copies only when the content differs, so unchanged outputs keep their times.
function writeIfChanged(file, bytes) {
    if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return false;
    writeAtomic(file, bytes);
    return true;
}

// fonts.txt: "Name package/path/File.ttf" a line. Returns [{name, file, source, licence}].
function fontList(source) {
    const list = path.join(source, "fonts.txt");
    if (!fs.existsSync(list)) return [];
    return fs
        .readFileSync(list, "utf8")
        .split("\n")
        .map((line) => line.replace(/(^|\s)#(\s.*)?$/, "").trim())
        .filter(Boolean)
        .map((line) => {
            const [name, file] = line.split(/\s+/);
            if (!NAME_PATTERN.test(name || "") || !file) throw new Error(`fonts.txt: "${line}" is not "Name package/file.ttf"`);
            const full = require.resolve(file);
            const pkg = file.startsWith("@") ? file.split("/").slice(0, 2).join("/") : file.split("/")[0];
            const licenceFile = ["LICENSE_FONT", "OFL.txt", "LICENSE"]
                .map((f) => path.join(path.dirname(require.resolve(`${pkg}/package.json`)), f))
                .find((f) => fs.existsSync(f));
            return { name, source: full, pkg, licence: licenceFile ? fs.readFileSync(licenceFile, "utf8") : "" };
        });
}

function rasterise(source, scale, fontFiles) {
    const font = { fontFiles, loadSystemFonts: false, defaultFontFamily: "Nunito" };
    const probe = new Resvg(source.text, { font });
    const units = { w: probe.width, h: probe.height };
    const px = Math.max(1, Math.round(units.w * scale));
    const image = new Resvg(source.text, { font, fitTo: { mode: "width", value: px } }).render();
    return { w: image.width, h: image.height, units, pixels: Buffer.from(image.pixels) };
}

// A raster from the cache, or made and cached. Pixels are premultiplied RGBA8, as the rasteriser gives them.
function cachedRaster(cacheDir, key, make) {
    const file = path.join(cacheDir, "raster", `${key}.bin`);
    if (fs.existsSync(file)) {
        const bytes = fs.readFileSync(file);
        const headerLength = bytes.readUInt32LE(0);
        const header = JSON.parse(bytes.subarray(4, 4 + headerLength).toString());
        return { ...header, pixels: zlib.inflateRawSync(bytes.subarray(4 + headerLength)) };
    }
    const raster = make();
    const header = Buffer.from(JSON.stringify({ w: raster.w, h: raster.h, units: raster.units }));
    const length = Buffer.alloc(4);
    length.writeUInt32LE(header.length);
    writeAtomic(file, Buffer.concat([length, header, zlib.deflateRawSync(raster.pixels, { level: 1 })]));
    return raster;
}

function blit(page, pageW, raster, x0, y0, pad) {
    const { w, h, pixels } = raster;
    const stride = pageW * 4;
    for (let y = 0; y < h; y++) pixels.copy(page, (y0 + pad + y) * stride + (x0 + pad) * 4, y * w * 4, (y + 1) * w * 4);
    // Extrude: repeat the edge rows and columns into the padding, so filtering at the edge never reads a neighbour.
    for (let p = 0; p < pad; p++) {
        page.copy(page, (y0 + p) * stride + (x0 + pad) * 4, (y0 + pad) * stride + (x0 + pad) * 4, (y0 + pad) * stride + (x0 + pad + w) * 4);
        const last = (y0 + pad + h - 1) * stride;
        page.copy(page, (y0 + pad + h + p) * stride + (x0 + pad) * 4, last + (x0 + pad) * 4, last + (x0 + pad + w) * 4);
    }
    for (let y = y0; y < y0 + h + 2 * pad; y++) {
        const row = y * stride;
        for (let p = 0; p < pad; p++) {
            page.copy(page, row + (x0 + p) * 4, row + (x0 + pad) * 4, row + (x0 + pad + 1) * 4);
            page.copy(page, row + (x0 + pad + w + p) * 4, row + (x0 + pad + w - 1) * 4, row + (x0 + pad + w) * 4);
        }
    }
}

function validateOptions(source, units) {
    const { slice, pivot } = source.options;
    if (slice) {
        const [l, t, r, b] = slice;
        if ([l, t, r, b].some((v) => v < 0) || l + r > units.w || t + b > units.h)
            throw new Error(`${source.file}: slice ${slice.join(" ")} does not fit its ${units.w} x ${units.h} units`);
    }
    if (pivot && pivot.some((v) => !Number.isFinite(v))) throw new Error(`${source.file}: bad pivot`);
}

function buildAtlas(args, fontFiles, fontHash, previous) {
    const icons = iconSources(path.join(args.source, "icons.txt"));
    const gathered = (s) => args["thumbnails-elsewhere"] && !s.file.includes(path.sep) && /[Tt]humb/.test(s.file);
    const sources = [...svgSources(args.source).filter((s) => !gathered(s)), ...icons.sources];
    const seen = new Map();
    for (const s of sources) {
        if (seen.has(s.name)) throw new Error(`sprite "${s.name}" comes from both ${seen.get(s.name)} and ${s.file}`);
        seen.set(s.name, s.file);
    }
    const rasters = new Map();
    for (const source of sources) {
        const lower = args.resolution < 1 || args.lowres ? (source.options.lowres ?? 1) : 1;
        const scale = ((source.options.scale ?? args.scale) * args.resolution) / lower;
        const key = hash(PIPELINE_VERSION, RESVG_VERSION, fontHash, scale, source.text);
        const raster = cachedRaster(args.cache, key, () => rasterise(source, scale, fontFiles));
        validateOptions(source, raster.units);
        rasters.set(source.name, { ...raster, key, source });
    }

    // Standalone pictures.
    const exports = [];
    for (const source of sources) {
        if (!source.options.export) continue;
        const px = source.options.export;
        const key = hash(PIPELINE_VERSION, RESVG_VERSION, fontHash, "export", px, source.text);
        const raster = cachedRaster(args.cache, key, () => rasterise(source, px / rasters.get(source.name).units.w, fontFiles));
        writeIfChanged(path.join(args.out, `${source.name}.png`), encodePng(unpremultiply(raster.pixels), raster.w, raster.h));
        exports.push(`${source.name}.png`);
    }

    // Sprites with the same picture (a variant that changes nothing) share one place in the atlas.
    const inAtlas = sources.filter((s) => s.options.atlas !== false);
    const rasterOfKey = new Map(inAtlas.map((s) => [rasters.get(s.name).key, rasters.get(s.name)]));
    // Videos: each one's sheet (its key frame and the patches of its later frames) is one box; a frame that stays
    // whole is a box of its own.
    const framed = new Map(); // sprite name -> {sheet, rect, patches}
    for (const video of videoGroups(inAtlas.map((s) => s.name))) {
        const frames = video.names.map((name) => rasters.get(name));
        if (frames.some((f) => f.w !== frames[0].w || f.h !== frames[0].h || f.w + 2 * VIDEO_MARGIN + 2 * PADDING > PAGE_SIZE)) continue;
        const sheetKey = hash(PIPELINE_VERSION, "video", VIDEO_CELL, VIDEO_MARGIN, PAGE_TOLERANCE, frames.map((f) => f.key));
        const laid = layOutVideo(frames, { maxHeight: PAGE_SIZE - 2 * PADDING, tolerance: PAGE_TOLERANCE });
        rasterOfKey.set(sheetKey, { ...laid.sheet, key: sheetKey });
        video.names.forEach((name, i) => {
            if (i === 0 || laid.patches[i]) framed.set(name, { sheet: sheetKey, rect: laid.key, patches: laid.patches[i] });
        });
    }
    const uniqueKeys = [...new Set(inAtlas.map((s) => framed.get(s.name)?.sheet ?? rasters.get(s.name).key))];
    const boxes = uniqueKeys.map((key) => {
        const r = rasterOfKey.get(key);
        return { key, w: r.w + 2 * PADDING, h: r.h + 2 * PADDING };
    });
    const { pages, places } = pack(boxes, PAGE_SIZE);

    const sprites = {};
    for (const s of [...inAtlas].sort((a, b) => (a.name < b.name ? -1 : 1))) {
        const r = rasters.get(s.name);
        const video = framed.get(s.name);
        const at = places.get(video ? video.sheet : r.key);
        const [x, y] = video ? video.rect : [0, 0];
        const entry = {
            page: at.page,
            rect: [at.x + PADDING + x, at.y + PADDING + y, r.w, r.h],
            size: [r.units.w, r.units.h],
            pivot: s.options.pivot ?? [0.5, 0.5],
        };
        if (s.options.slice) entry.slice = s.options.slice;
        // A later frame of a video: its key frame's rect, and what to draw over it ([x, y, w, h] in the page, then
        // where that goes in the frame, in pixels from its top-left).
        if (video?.patches) entry.patches = video.patches.map(([px, py, w, h, fx, fy]) => [at.x + PADDING + px, at.y + PADDING + py, w, h, fx, fy]);
        sprites[s.name] = entry;
    }

    const pageEntries = pages.map((page, index) => {
        const members = uniqueKeys.filter((key) => places.get(key).page === index).map((key) => [key, places.get(key)]);
        const key = hash(PIPELINE_VERSION, page, PADDING, members);
        const file = `page${index}.webp`;
        const out = path.join(args.out, file);
        const old = previous?.pages?.[index];
        if (!(old && old.hash === key && old.file === file && fs.existsSync(out))) {
            const cached = path.join(args.cache, "pages", `${key}.webp`);
            if (!fs.existsSync(cached)) {
                const pixels = Buffer.alloc(page.w * page.h * 4);
                for (const [k, at] of members) blit(pixels, page.w, rasterOfKey.get(k), at.x, at.y, PADDING);
                // The tolerance moves colours where the PNG filters then predict them; WebP keeps those pixels.
                const png = encodePng(unpremultiply(pixels), page.w, page.h, { tolerance: PAGE_TOLERANCE });
                writeAtomic(cached, webpFromPng(png));
            }
            writeIfChanged(out, fs.readFileSync(cached));
        }
        return { file, width: page.w, height: page.h, hash: key };
    });
    return { pages: pageEntries, sprites, exports, iconPrefixes: icons.prefixes };
}

function buildSounds(args) {
    const dir = path.join(args.source, "sounds");
    if (!fs.existsSync(dir)) return {};
    const clips = {};
    for (const file of fs.readdirSync(dir).filter((f) => f.endsWith(".json")).sort()) {
        const name = path.basename(file, ".json");
        if (!NAME_PATTERN.test(name)) throw new Error(`sounds/${file}: a clip name is letters, digits and _`);
        const text = fs.readFileSync(path.join(dir, file), "utf8");
        // The renderer's own code is part of what makes a clip: a change to it (rate, loudness) redoes every clip.
        const key = hash(PIPELINE_VERSION, SOUND_RENDERER, text);
        const cached = path.join(args.cache, "sounds", `${key}.wav`);
        if (!fs.existsSync(cached)) {
            let recipe;
            try {
                recipe = JSON.parse(text);
            } catch (error) {
                throw new Error(`sounds/${file}: ${error.message}`);
            }
            const tmp = `${cached}.${process.pid}.tmp.wav`;
            fs.mkdirSync(path.dirname(cached), { recursive: true });
            renderRecipe(recipe, tmp, `sounds/${file}`);
            fs.renameSync(tmp, cached);
        }
        writeIfChanged(path.join(args.out, "sounds", `${name}.wav`), fs.readFileSync(cached));
        clips[name] = `sounds/${name}.wav`;
    }
    return clips;
}

// Files under data/ (levels, tracks, word lists) are copied as they are, named by their path in data/ without the
// extension ("Tracks/Oval" for data/Tracks/Oval.json).
function copyData(args) {
    const dir = path.join(args.source, "data");
    const data = {};
    if (!fs.existsSync(dir)) return data;
    const walk = (folder) => {
        for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
            const full = path.join(folder, entry.name);
            if (entry.isDirectory()) {
                walk(full);
                continue;
            }
            const rel = path.relative(dir, full).split(path.sep).join("/");
            const name = rel.replace(/\.[^./]*$/, "");
            if (!name.split("/").every((part) => NAME_PATTERN.test(part)))
                throw new Error(`data/${rel}: a data name is letters, digits and _ (and / between folders)`);
            if (name in data) throw new Error(`data/${rel}: "${name}" is also ${data[name]}`);
            writeIfChanged(path.join(args.out, "data", rel), fs.readFileSync(full));
            data[name] = `data/${rel}`;
        }
    };
    walk(dir);
    return data;
}

// Removes outputs that the set no longer makes (a deleted sound, a page that is gone).
function removeStale(out, keep) {
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const full = path.join(dir, entry.name);
            const rel = path.relative(out, full);
            if (entry.isDirectory()) {
                if (rel !== ".cache") walk(full);
            } else if (!keep.has(rel.split(path.sep).join("/"))) fs.rmSync(full);
        }
    };
    walk(out);
}

// JSON with one line per page, sprite, clip and font, so a diff of two manifests reads well.
function formatManifest(manifest) {
    const lines = ["{"];
    const keys = Object.keys(manifest);
    keys.forEach((key, i) => {
        const value = manifest[key];
        const comma = i + 1 < keys.length ? "," : "";
        if (Array.isArray(value)) {
            lines.push(`  ${JSON.stringify(key)}: [`);
            value.forEach((v, j) => lines.push(`    ${JSON.stringify(v)}${j + 1 < value.length ? "," : ""}`));
            lines.push(`  ]${comma}`);
        } else if (value && typeof value === "object") {
            const entries = Object.entries(value);
            if (!entries.length) return lines.push(`  ${JSON.stringify(key)}: {}${comma}`);
            lines.push(`  ${JSON.stringify(key)}: {`);
            entries.forEach(([k, v], j) => lines.push(`    ${JSON.stringify(k)}: ${JSON.stringify(v)}${j + 1 < entries.length ? "," : ""}`));
            lines.push(`  }${comma}`);
        } else lines.push(`  ${JSON.stringify(key)}: ${JSON.stringify(value)}${comma}`);
    });
    lines.push("}");
    return lines.join("\n") + "\n";
}

function main() {
    const args = parseArgs(process.argv.slice(2));
    fs.mkdirSync(args.out, { recursive: true });
    const manifestFile = path.join(args.out, "manifest.json");
    let previous = null;
    try {
        previous = JSON.parse(fs.readFileSync(manifestFile, "utf8"));
    } catch {}

    const fonts = fontList(args.source);
    const fontManifest = {};
    for (const font of fonts) {
        writeIfChanged(path.join(args.out, "fonts", `${font.name}.ttf`), fs.readFileSync(font.source));
        fontManifest[font.name] = `fonts/${font.name}.ttf`;
    }
    // SVG text is set in this set's fonts, and in the shared ones when a game's set has none of its own.
    let fontFiles = fonts.map((f) => f.source);
    if (!fontFiles.length && args["text-fonts"]) fontFiles = fontList(path.resolve(args["text-fonts"])).map((f) => f.source);
    const fontHash = hash(...fontFiles.map((f) => fs.readFileSync(f)));

    const atlas = buildAtlas(args, fontFiles, fontHash, previous);
    const clips = buildSounds(args);
    const data = copyData(args);

    const credits = [];
    for (const font of fonts) credits.push(`${font.name}: from ${font.pkg}\n\n${font.licence.trim()}\n`);
    for (const prefix of atlas.iconPrefixes) credits.push(`${iconCredit(prefix)}\n`);
    const creditsText = credits.length ? credits.join("\n----\n\n") : "";
    if (creditsText) writeIfChanged(path.join(args.out, "credits.txt"), Buffer.from(creditsText));

    const manifest = { set: args.name, version: 1, pages: atlas.pages, sprites: atlas.sprites, clips, fonts: fontManifest, data };
    writeAtomic(manifestFile, Buffer.from(formatManifest(manifest)));

    const keep = new Set(["manifest.json", ...atlas.pages.map((p) => p.file), ...atlas.exports]);
    for (const list of [clips, fontManifest, data]) for (const file of Object.values(list)) keep.add(file);
    if (creditsText) keep.add("credits.txt");
    removeStale(args.out, keep);
}

try {
    main();
} catch (error) {
    console.error(`assets: ${error.message}`);
    process.exit(1);
}

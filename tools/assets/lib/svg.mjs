// Sprite sources: our own SVG files (with their options) and pictures taken from the icon packages.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
export const NAME_PATTERN = /^[A-Za-z][A-Za-z0-9_]*$/;

function numbers(text, count, what) {
    const values = String(text).trim().split(/[\s,]+/).map(Number);
    if (values.length !== count || values.some((v) => !Number.isFinite(v)))
        throw new Error(`${what} wants ${count} numbers, got "${text}"`);
    return values;
}

// Options an SVG declares on its root element: data-slice="l t r b" (nine-slice borders in its own units),
// data-pivot="x y" (0..1 from the bottom-left), data-scale (pixels per unit), data-export="px" (also write a square
// standalone PNG that many pixels wide), data-atlas="false" (standalone only) and data-lowres (a soft picture, such as
// a glow, a gradient floor or a slide: a build below full resolution, the phone's, gives it this many times fewer
// pixels still).
export function rootOptions(svgText, file) {
    const root = /<svg\b[^>]*>/s.exec(svgText);
    if (!root) throw new Error(`${file}: no <svg> element`);
    const options = {};
    for (const [, key, value] of root[0].matchAll(/\bdata-([a-z]+)\s*=\s*"([^"]*)"/g)) {
        if (key === "slice") options.slice = numbers(value, 4, `${file}: data-slice`);
        else if (key === "pivot") options.pivot = numbers(value, 2, `${file}: data-pivot`);
        else if (key === "scale") options.scale = numbers(value, 1, `${file}: data-scale`)[0];
        else if (key === "export") options.export = numbers(value, 1, `${file}: data-export`)[0];
        else if (key === "atlas") options.atlas = value !== "false";
        else if (key === "lowres") {
            options.lowres = numbers(value, 1, `${file}: data-lowres`)[0];
            if (!(options.lowres >= 1)) throw new Error(`${file}: data-lowres must be at least 1`);
        }
        else throw new Error(`${file}: unknown option data-${key}`);
    }
    return options;
}

// Swaps colours in one pass, so a map may exchange two colours.
function recolour(svgText, map) {
    const keys = Object.keys(map);
    if (!keys.length) return svgText;
    for (const key of keys) if (!/^#[0-9a-fA-F]{6}$/.test(key)) throw new Error(`variant colour "${key}" is not #RRGGBB`);
    const lower = Object.fromEntries(Object.entries(map).map(([k, v]) => [k.toLowerCase(), v]));
    return svgText.replace(new RegExp(keys.join("|"), "gi"), (found) => lower[found.toLowerCase()]);
}

// Every SVG below `dir` (but for the sounds/ and data/ folders), each with the options of its root and of an optional
// sidecar NAME.json; a sidecar's "variants" (a map or the name of an entry in palettes.json) adds recoloured copies
// named NAME + variant.
export function svgSources(dir) {
    const files = [];
    const walk = (folder) => {
        for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
            const full = path.join(folder, entry.name);
            if (entry.isDirectory()) {
                if (folder === dir && (entry.name === "sounds" || entry.name === "data")) continue;
                walk(full);
            } else if (entry.name.endsWith(".svg")) files.push(full);
        }
    };
    walk(dir);
    const palettesFile = path.join(dir, "palettes.json");
    const palettes = fs.existsSync(palettesFile) ? JSON.parse(fs.readFileSync(palettesFile, "utf8")) : {};
    const sources = [];
    for (const file of files) {
        const name = path.basename(file, ".svg");
        const rel = path.relative(dir, file);
        if (!NAME_PATTERN.test(name)) throw new Error(`${rel}: a sprite name is letters, digits and _`);
        const text = fs.readFileSync(file, "utf8");
        const options = rootOptions(text, rel);
        const sidecarFile = file.replace(/\.svg$/, ".json");
        let variants = null;
        if (fs.existsSync(sidecarFile)) {
            const sidecar = JSON.parse(fs.readFileSync(sidecarFile, "utf8"));
            for (const key of ["slice", "pivot", "scale", "export", "atlas"])
                if (key in sidecar) options[key] = sidecar[key];
            if (sidecar.variants) {
                variants = typeof sidecar.variants === "string" ? palettes[sidecar.variants] : sidecar.variants;
                if (!variants) throw new Error(`${rel}: no palette "${sidecar.variants}" in palettes.json`);
            }
        }
        sources.push({ name, file: rel, text, options });
        for (const [suffix, map] of Object.entries(variants || {}))
            sources.push({ name: name + suffix, file: rel, text: recolour(text, map), options: { ...options } });
    }
    return sources;
}

const iconSets = new Map();
function iconSet(prefix) {
    if (!iconSets.has(prefix)) {
        let json;
        try {
            json = require(`@iconify-json/${prefix}/icons.json`);
        } catch {
            throw new Error(`no icon package @iconify-json/${prefix} (add it to tools/assets/package.json)`);
        }
        const info = require(`@iconify-json/${prefix}/info.json`);
        iconSets.set(prefix, { json, info });
    }
    return iconSets.get(prefix);
}

// An icon set's name and licence, for the credits.
export function iconCredit(prefix) {
    const { info } = iconSet(prefix);
    return `${info.name} icons (${prefix}), ${info.license.title}, by ${info.author.name}`;
}

// The SVG of one package icon, `size` units tall, in `colour` where it uses currentColor.
export function iconSvg(id, size, colour) {
    const [prefix, icon] = id.split(":");
    if (!prefix || !icon) throw new Error(`icon "${id}" is not prefix:name`);
    const { json } = iconSet(prefix);
    let name = icon;
    let data = json.icons[name];
    for (let hops = 0; !data && json.aliases && json.aliases[name] && hops < 8; hops++) {
        name = json.aliases[name].parent;
        data = json.icons[name];
    }
    if (!data) throw new Error(`icon "${id}" is not in @iconify-json/${prefix}`);
    const width = data.width ?? json.width ?? 16;
    const height = data.height ?? json.height ?? 16;
    const left = data.left ?? json.left ?? 0;
    const top = data.top ?? json.top ?? 0;
    const w = (size * width) / height;
    return (
        `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${size}" ` +
        `viewBox="${left} ${top} ${width} ${height}" color="${colour}">${data.body}</svg>`
    );
}

// icons.txt: one icon a line, "Name prefix:icon size [#colour]"; a # followed by a space starts a comment.
export function iconSources(file) {
    if (!fs.existsSync(file)) return { sources: [], prefixes: [] };
    const sources = [];
    const prefixes = new Set();
    fs.readFileSync(file, "utf8")
        .split("\n")
        .forEach((raw, index) => {
            const line = raw.replace(/(^|\s)#(\s.*)?$/, "").trim();
            if (!line) return;
            const [name, id, size, colour = "#FFFFFF"] = line.split(/\s+/);
            const where = `${path.basename(file)}:${index + 1}`;
            if (!NAME_PATTERN.test(name || "")) throw new Error(`${where}: "${name}" is not a sprite name`);
            if (!(Number(size) > 0)) throw new Error(`${where}: size "${size}" is not a positive number`);
            prefixes.add(id.split(":")[0]);
            sources.push({ name, file: where, text: iconSvg(id, Number(size), colour), options: {} });
        });
    return { sources, prefixes: [...prefixes].sort() };
}

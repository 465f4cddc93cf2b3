#!/usr/bin/env node
// Draws a built set as one picture, to look at beside the style picture:
//   node contact-sheet.mjs SET_DIR OUT.png
// Top: the nine-slice pieces put together and tinted as the theme will (buttons, cards, pills, a dialog head), so a
// stretched corner or a lip that does not line up shows. Below: every sprite with its name, on a calm checker.
import fs from "node:fs";
import path from "node:path";
import { Resvg } from "@resvg/resvg-js";
import { encodePng, unpremultiply } from "./lib/png.mjs";
import { decodeWebp, premultiply } from "./lib/webp.mjs";

const [setDir, outFile] = process.argv.slice(2);
if (!setDir || !outFile) {
    console.error("usage: contact-sheet.mjs SET_DIR OUT.png");
    process.exit(2);
}
const manifest = JSON.parse(fs.readFileSync(path.join(setDir, "manifest.json"), "utf8"));
// Pages as premultiplied RGBA: WebP through the webp package's decoder, PNG by the rasteriser itself (an SVG holding
// just the page).
const pages = manifest.pages.map((p) => {
    if (p.file.endsWith(".webp")) return { ...p, pixels: premultiply(decodeWebp(fs.readFileSync(path.join(setDir, p.file))).pixels) };
    const uri = `data:image/png;base64,${fs.readFileSync(path.join(setDir, p.file)).toString("base64")}`;
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${p.width}" height="${p.height}"><image width="${p.width}" height="${p.height}" href="${uri}"/></svg>`;
    return { ...p, pixels: new Resvg(svg).render().pixels };
});
const fontFiles = Object.values(manifest.fonts || {}).map((f) => path.join(setDir, f));
const esc = (t) => String(t).replace(/&/g, "&amp;").replace(/</g, "&lt;");

const filters = new Map();
function tint(hex) {
    if (!hex) return "";
    if (!filters.has(hex)) {
        const v = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
        filters.set(hex, `<filter id="t${hex.slice(1)}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="${v[0]} 0 0 0 0 0 ${v[1]} 0 0 0 0 0 ${v[2]} 0 0 0 0 0 1 0"/></filter>`);
    }
    return ` filter="url(#t${hex.slice(1)})"`;
}

// A piece of a page (in pixels) drawn into a rectangle (in sheet units).
const crops = new Map();
function crop(page, sx, sy, sw, sh) {
    const key = [page.file, sx, sy, sw, sh].join(",");
    if (!crops.has(key)) {
        const out = Buffer.alloc(sw * sh * 4);
        for (let y = 0; y < sh; y++)
            Buffer.from(page.pixels.buffer, page.pixels.byteOffset).copy(out, y * sw * 4, ((sy + y) * page.width + sx) * 4, ((sy + y) * page.width + sx + sw) * 4);
        crops.set(key, `data:image/png;base64,${encodePng(unpremultiply(out), sw, sh).toString("base64")}`);
    }
    return crops.get(key);
}
function piece(page, sx, sy, sw, sh, dx, dy, dw, dh) {
    [sx, sy, sw, sh] = [Math.round(sx), Math.round(sy), Math.round(sw), Math.round(sh)];
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return "";
    return `<image x="${dx}" y="${dy}" width="${dw}" height="${dh}" preserveAspectRatio="none" href="${crop(page, sx, sy, sw, sh)}"/>`;
}

// A sprite drawn at x, y, w, h (units), nine-sliced when it has borders, tinted by multiplying.
function sprite(name, x, y, w, h, colour, plain = false) {
    const s = manifest.sprites[name];
    if (!s) throw new Error(`no sprite ${name}`);
    const page = pages[s.page];
    const [rx, ry, rw, rh] = s.rect;
    w ??= s.size[0];
    h ??= s.size[1];
    let body = "";
    if (!s.slice || plain) {
        body = piece(page, rx, ry, rw, rh, x, y, w, h);
        // A video frame stored as patches: its key, and the patches where it differs.
        for (const [px, py, pw, ph, fx, fy] of s.patches ?? [])
            body += piece(page, px, py, pw, ph, x + (fx / rw) * w, y + (fy / rh) * h, (pw / rw) * w, (ph / rh) * h);
    } else {
        let [l, t, r, b] = s.slice;
        // Drawn smaller than its borders, a nine-slice scales its borders down to fit (as the renderer should).
        const fx = Math.min(1, w / (l + r)), fy = Math.min(1, h / (t + b));
        const [dl, dt, dr, db] = [l * fx, t * fy, r * fx, b * fy];
        const kx = rw / s.size[0], ky = rh / s.size[1];
        const sxs = [rx, rx + l * kx, rx + rw - r * kx, rx + rw];
        const sys = [ry, ry + t * ky, ry + rh - b * ky, ry + rh];
        const dxs = [x, x + dl, x + w - dr, x + w];
        const dys = [y, y + dt, y + h - db, y + h];
        for (let j = 0; j < 3; j++)
            for (let i = 0; i < 3; i++)
                body += piece(page, sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j], dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]);
    }
    return `<g${tint(colour)}>${body}</g>`;
}

const text = (x, y, t, size, fill, family = "Lilita One", anchor = "middle") =>
    `<text x="${x}" y="${y}" font-family="${family}" font-size="${size}" fill="${fill}" text-anchor="${anchor}">${esc(t)}</text>`;

// A pressable: lip, face, label, as the theme will build it.
function button(x, y, w, h, face, lip, label, icon) {
    let out = sprite("ButtonLip", x, y, w, h + 14, lip) + sprite("ButtonFace", x, y, w, h, face);
    if (icon) out += sprite(icon, x + 36, y + (h - 64) / 2, 64, 64);
    out += text(x + w / 2 + (icon ? 30 : 0), y + h / 2 + 20, label, 56, "#FFFFFF");
    return out;
}

const W = 1800;
let y = 40;
let body = "";
// The preview: a night bar, a dialog and a home card row, built only from this set.
if (manifest.sprites.ButtonFace && manifest.sprites.Card) {
    body += `<rect x="0" y="0" width="${W}" height="1080" fill="#35306E"/>`;
    if (manifest.sprites.Logo) body += sprite("Logo", 40, 40, 434, 105);
    body += sprite("Pill", 900, 50, 330, 96, "#25224A") + sprite("Coin", 914, 60, 76, 80) + text(1080, 118, "1250", 58, "#FFFFFF") + sprite("Plus", 1150, 64, 64, 68);
    body += sprite("ButtonLip", 1260, 40, 120, 134, "#5A3CDB") + sprite("ButtonFace", 1260, 40, 120, 120, "#7B5CFF") + sprite("Gear", 1284, 64, 72, 72);
    // Dialog.
    const dx = 60, dy = 220, dw = 760;
    body += sprite("SoftShadow", dx - 40, dy - 20, dw + 80, 900, "#000000").replace("<g", '<g opacity="0.35"');
    body += sprite("Card", dx, dy, dw, 820);
    body += sprite("PanelHeader", dx, dy, dw, 380, "#2F8CFF");
    body += `<svg x="${dx}" y="${dy}" width="${dw}" height="380" viewBox="0 0 ${dw} 380"><g opacity="0.6">${sprite("Rays", dw / 2 - 450, 0, 900, 900)}</g></svg>`;
    body += sprite("ShadowBlob", dx + dw / 2 - 150, dy + 150, 300, 100, "#1B63C9").replace("<g", '<g opacity="0.8"');
    body += sprite("FellowCrowned", dx + dw / 2 - 140, dy - 110);
    body += text(dx + dw / 2 + 4, dy + 334 + 8, "BLUE WINS!", 96, "#1B63C9") + text(dx + dw / 2, dy + 334, "BLUE WINS!", 96, "#FFFFFF");
    body += text(dx + dw / 2, dy + 450, "Your reward", 40, "#7A7499", "Nunito");
    body += sprite("Pill", dx + dw / 2 - 180, dy + 480, 360, 110, "#F1E2C8") + sprite("Coin", dx + dw / 2 - 160, dy + 492, 86, 90) + text(dx + dw / 2 + 50, dy + 560, "+100", 76, "#25224A");
    body += button(dx + 40, dy + 640, 290, 120, "#7B5CFF", "#5A3CDB", "Menu");
    body += button(dx + 360, dy + 640, 360, 120, "#FF8A2B", "#DB6410", "Rematch", manifest.sprites.IconRematch ? "IconRematch" : null);
    // Cards on paper.
    const px = 880;
    body += `<rect x="${px}" y="220" width="880" height="820" rx="64" fill="#FFF6E8"/>`;
    body += text(px + 40, 290, "Tic Tac Toe", 48, "#25224A", "Lilita One", "start");
    const card = (cx, cy, face, band, bandLip, title, inner) => {
        let out = sprite("CardLip", cx, cy, 360, 420, bandLip) + sprite("CardFace", cx, cy, 360, 406, band);
        out += `<svg x="${cx}" y="${cy}" width="360" height="310"><rect width="360" height="420" rx="64" fill="${face}"/></svg>`;
        out += inner + text(cx + 180, cy + 380, title, 52, "#FFFFFF");
        return out;
    };
    body += card(px + 40, 320, "#FFE2A6", "#FF8A2B", "#DB6410", "Fellows",
        sprite("FellowBlue", px + 60, 340, 170, 146) + sprite("FellowRed", px + 200, 420, 170, 146) + sprite("StarEmpty", px + 70, 520, 50, 52, "#E8C77E") + sprite("Star", px + 130, 520, 50, 52));
    body += card(px + 440, 320, "#7E93A8", "#1FB8A6", "#148F82", "Locked",
        sprite("Lock", px + 570, 350, 100, 118) + sprite("Pill", px + 500, 500, 240, 84, "#FFFFFF") + sprite("Coin", px + 512, 508, 64, 68) + text(px + 660, 562, "5000", 50, "#25224A"));
    body += sprite("Pip1", px + 40, 780, 90, 95) + sprite("Pip2", px + 150, 780, 90, 95) + sprite("Pip3", px + 260, 780, 90, 95) + sprite("Pip4", px + 370, 780, 90, 95);
    body += sprite("RobotHappy", px + 480, 770, 120, 120) + sprite("RobotNeutral", px + 610, 770, 120, 120) + sprite("RobotSad", px + 740, 770, 120, 120);
    body += sprite("Trophy", px + 40, 900, 110, 115) + sprite("Medal", px + 170, 895, 90, 121) + sprite("Gem", px + 280, 920, 90, 83) + sprite("Crown", px + 390, 920, 110, 84);
    ["#FF4D5E", "#FFC22E", "#2FC56F", "#2F8CFF", "#7B5CFF"].forEach((c, i) => {
        body += sprite(["ConfettiStrip", "ConfettiSquare", "ConfettiDot", "ConfettiSquiggle", "ConfettiStrip"][i], px + 540 + i * 60, 950, undefined, undefined, c);
    });
    y = 1120;
}

// Every sprite, fitted in a cell.
const names = Object.keys(manifest.sprites).sort();
const cell = 200, cols = Math.floor((W - 40) / cell);
names.forEach((name, i) => {
    const s = manifest.sprites[name];
    const cx = 20 + (i % cols) * cell, cy = y + Math.floor(i / cols) * (cell + 30);
    const k = Math.min(1, (cell - 30) / s.size[0], (cell - 30) / s.size[1]);
    const w = s.size[0] * k, h = s.size[1] * k;
    body += `<rect x="${cx + 4}" y="${cy + 4}" width="${cell - 8}" height="${cell - 8}" rx="20" fill="${i % 2 ? "#8E88C4" : "#7F79B8"}"/>`;
    body += sprite(name, cx + (cell - w) / 2, cy + (cell - h) / 2, w, h, undefined, true);
    body += text(cx + cell / 2, cy + cell + 18, name, 20, "#25224A", "Nunito");
});
const height = y + Math.ceil(names.length / cols) * (cell + 30) + 20;
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${height}" viewBox="0 0 ${W} ${height}"><defs>${[...filters.values()].join("")}</defs><rect width="${W}" height="${height}" fill="#DCD8F0"/>${body}</svg>`;
const png = new Resvg(svg, { font: { fontFiles, loadSystemFonts: false, defaultFontFamily: "Nunito" } }).render().asPng();
fs.writeFileSync(outFile, png);
console.log(`contact-sheet: ${names.length} sprites, ${W} x ${height} -> ${outFile}`);

// Videos stored as what moves. The frames of a video are sprites named <Something>Video<number> (DieLastVideo01,
// DieLastVideo02, ...) of one size. The first is the key frame and is kept whole; each later frame is kept as the
// patches (rectangles) where it differs from the key, and is drawn as the key with its patches over it. The key and
// every patch of a video go into one picture, its sheet, which the atlas places as one box: a frame is then drawn
// from one page, in one draw call. Patches that hold the same pixels (a part that comes back in a later frame) are
// stored once.
//
// A patch is stored with a margin of the frame's own pixels around it (edge pixels repeated at the frame's border), so
// filtering at its edge reads what the whole frame would have there. A frame stays whole when its patches would not
// save much, or when a patch would cover a pixel that is not opaque (drawn over the key it would blend with it).

// Square cells the difference is looked for in, in pixels: a changed pixel marks its cell.
export const VIDEO_CELL = 16;
// Pixels around each patch; the same as the atlas padding, which is what filtering needs.
export const VIDEO_MARGIN = 2;
// A frame whose patches cover more than this share of it stays whole.
const MOST_OF_A_FRAME = 0.8;
const FRAME_NAME = /^(.*Video)(\d+)$/;

// The videos among sprite names: [{prefix, names}] with names in frame order, for every prefix with two or more
// frames.
export function videoGroups(names) {
    const groups = new Map();
    for (const name of names) {
        const match = FRAME_NAME.exec(name);
        if (!match) continue;
        if (!groups.has(match[1])) groups.set(match[1], []);
        groups.get(match[1]).push({ name, number: Number(match[2]) });
    }
    return [...groups]
        .filter(([, frames]) => frames.length >= 2)
        .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
        .map(([prefix, frames]) => ({ prefix, names: frames.sort((a, b) => a.number - b.number || (a.name < b.name ? -1 : 1)).map((f) => f.name) }));
}

// Where `frame` differs from `key` (premultiplied RGBA rasters of one size) by more than `tolerance` in a channel:
// rectangles [x, y, w, h] in pixels, made of whole cells (cut at the frame's edge), merged along rows and then down
// columns of the same span.
export function changedRects(key, frame, { cell = VIDEO_CELL, tolerance = 0 } = {}) {
    if (key.w !== frame.w || key.h !== frame.h) throw new Error("frames of one video differ in size");
    const { w, h } = key;
    const columns = Math.ceil(w / cell), rows = Math.ceil(h / cell);
    const changed = new Uint8Array(columns * rows);
    const a = key.pixels, b = frame.pixels;
    for (let y = 0; y < h; y++) {
        const row = Math.floor(y / cell) * columns;
        for (let x = 0; x < w; x++) {
            const at = row + Math.floor(x / cell);
            if (changed[at]) {
                x = Math.min(w, (Math.floor(x / cell) + 1) * cell) - 1;
                continue;
            }
            const i = (y * w + x) * 4;
            if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance ||
                Math.abs(a[i + 2] - b[i + 2]) > tolerance || Math.abs(a[i + 3] - b[i + 3]) > tolerance)
                changed[at] = 1;
        }
    }
    // Runs of changed cells along each row; a run with the same span as an open one in the row above extends it.
    const rects = [];
    let open = new Map();
    for (let r = 0; r <= rows; r++) {
        const next = new Map();
        for (let c = 0; r < rows && c < columns; c++) {
            if (!changed[r * columns + c]) continue;
            const start = c;
            while (c + 1 < columns && changed[r * columns + c + 1]) c++;
            const span = `${start},${c}`;
            const rect = open.get(span) ?? { c0: start, c1: c + 1, r0: r, r1: r };
            open.delete(span);
            rect.r1 = r + 1;
            next.set(span, rect);
        }
        rects.push(...open.values());
        open = next;
    }
    return rects
        .map(({ c0, c1, r0, r1 }) => {
            const x = c0 * cell, y = r0 * cell;
            return [x, y, Math.min(w, c1 * cell) - x, Math.min(h, r1 * cell) - y];
        })
        .sort((p, q) => p[1] - q[1] || p[0] - q[0]);
}

// The pixels of rect [x, y, w, h] of a raster with `margin` more on every side, edge pixels repeated outside it.
function cut(raster, [x, y, w, h], margin) {
    const cw = w + 2 * margin, ch = h + 2 * margin;
    const out = Buffer.alloc(cw * ch * 4);
    for (let j = 0; j < ch; j++) {
        const sy = Math.min(raster.h - 1, Math.max(0, y - margin + j));
        for (let i = 0; i < cw; i++) {
            const sx = Math.min(raster.w - 1, Math.max(0, x - margin + i));
            raster.pixels.copy(out, (j * cw + i) * 4, (sy * raster.w + sx) * 4, (sy * raster.w + sx + 1) * 4);
        }
    }
    return { w: cw, h: ch, pixels: out };
}

function opaque(raster, [x, y, w, h]) {
    for (let j = y; j < y + h; j++)
        for (let i = x; i < x + w; i++)
            if (raster.pixels[(j * raster.w + i) * 4 + 3] !== 255) return false;
    return true;
}

// Lays out one video: `frames` are its rasters in order ({w, h, pixels}), the first the key. Returns the sheet
// ({w, h, pixels}: the key with its margin at the top-left, the patches below it in shelves as wide as that), where
// the key lies in it ([x, y, w, h]) and, for each later frame, its patches [sheetX, sheetY, w, h, frameX, frameY] (the
// drawn part, in the sheet and in the frame) or null when it stays whole. The sheet is at most maxHeight tall: a frame
// whose patches do not fit stays whole.
export function layOutVideo(frames, { maxHeight, cell = VIDEO_CELL, margin = VIDEO_MARGIN, tolerance = 0 } = {}) {
    const key = frames[0];
    const width = key.w + 2 * margin;
    const stored = new Map(); // pixels of a patch -> its place in the sheet
    const pieces = [{ place: { x: 0, y: 0 }, piece: cut(key, [0, 0, key.w, key.h], margin) }];
    const shelf = { x: 0, y: key.h + 2 * margin, h: 0 };
    const layouts = [null];
    for (const frame of frames.slice(1)) {
        const rects = changedRects(key, frame, { cell, tolerance });
        const area = rects.reduce((sum, [, , w, h]) => sum + w * h, 0);
        if (area > MOST_OF_A_FRAME * key.w * key.h || !rects.every((rect) => opaque(frame, rect))) {
            layouts.push(null);
            continue;
        }
        // Place this frame's new pieces on a copy of the shelf, so a frame that does not fit leaves it as it was.
        const at = { ...shelf };
        const added = [];
        const patches = [];
        let fits = true;
        for (const rect of rects) {
            const piece = cut(frame, rect, margin);
            const id = piece.pixels.toString("base64");
            let place = stored.get(id) ?? added.find((p) => p.id === id)?.place;
            if (!place) {
                if (at.x + piece.w > width) Object.assign(at, { x: 0, y: at.y + at.h, h: 0 });
                place = { x: at.x, y: at.y };
                at.x += piece.w;
                at.h = Math.max(at.h, piece.h);
                if (place.y + piece.h > maxHeight) {
                    fits = false;
                    break;
                }
                added.push({ id, place, piece });
            }
            patches.push([place.x + margin, place.y + margin, rect[2], rect[3], rect[0], rect[1]]);
        }
        if (!fits) {
            layouts.push(null);
            continue;
        }
        Object.assign(shelf, at);
        for (const p of added) {
            stored.set(p.id, p.place);
            pieces.push(p);
        }
        layouts.push(patches);
    }
    const h = shelf.y + shelf.h;
    const pixels = Buffer.alloc(width * h * 4);
    for (const { place, piece } of pieces)
        for (let j = 0; j < piece.h; j++)
            piece.pixels.copy(pixels, ((place.y + j) * width + place.x) * 4, j * piece.w * 4, (j + 1) * piece.w * 4);
    return { sheet: { w: width, h, pixels }, key: [margin, margin, key.w, key.h], patches: layouts };
}

// A frame put together from a sheet and its patches, as the engine draws it (for tests and the contact sheet).
export function composeFrame(sheet, keyRect, patches) {
    const [kx, ky, w, h] = keyRect;
    const pixels = Buffer.alloc(w * h * 4);
    const from = Buffer.from(sheet.pixels.buffer, sheet.pixels.byteOffset, sheet.pixels.length);
    for (let j = 0; j < h; j++) from.copy(pixels, j * w * 4, ((ky + j) * sheet.w + kx) * 4, ((ky + j) * sheet.w + kx + w) * 4);
    for (const [sx, sy, pw, ph, fx, fy] of patches ?? [])
        for (let j = 0; j < ph; j++)
            from.copy(pixels, ((fy + j) * w + fx) * 4, ((sy + j) * sheet.w + sx) * 4, ((sy + j) * sheet.w + sx + pw) * 4);
    return { w, h, pixels };
}

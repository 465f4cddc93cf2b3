// Rectangle packing for atlas pages: a skyline packer with the bottom-left rule, filling pages of at most
// maxSize x maxSize. A page that can hold all that is left takes the width (a multiple of 128) that gives it the fewest
// pixels once it is cut down to the rows it uses; a page that cannot is the largest size. Fewer pixels load faster and
// take less texture memory. Deterministic: the same boxes in the same order give the same places.

// Places boxes {w, h} on one skyline of the given size. Returns a place per box ({x, y} or null) and the used height.
function skyline(boxes, width, height) {
    let line = [{ x: 0, y: 0, w: width }];
    const places = [];
    for (const box of boxes) {
        let best = null;
        for (let i = 0; i < line.length; i++) {
            const x = line[i].x;
            if (x + box.w > width) break;
            // The box rests on the highest segment it spans.
            let y = 0, span = 0;
            for (let j = i; j < line.length && span < box.w; j++) {
                y = Math.max(y, line[j].y);
                span += line[j].w;
            }
            if (y + box.h > height) continue;
            if (!best || y < best.y || (y === best.y && x < best.x)) best = { x, y };
        }
        places.push(best);
        if (!best) continue;
        // Raise the skyline under the box.
        const next = [];
        for (const seg of line) {
            const end = seg.x + seg.w;
            if (end <= best.x || seg.x >= best.x + box.w) {
                next.push(seg);
                continue;
            }
            if (seg.x < best.x) next.push({ x: seg.x, y: seg.y, w: best.x - seg.x });
            if (end > best.x + box.w) next.push({ x: best.x + box.w, y: seg.y, w: end - best.x - box.w });
        }
        next.push({ x: best.x, y: best.y + box.h, w: box.w });
        next.sort((a, b) => a.x - b.x);
        // Merge neighbours of equal height so later searches see wide segments.
        line = [];
        for (const seg of next) {
            const last = line[line.length - 1];
            if (last && last.y === seg.y && last.x + last.w === seg.x) last.w += seg.w;
            else line.push({ ...seg });
        }
    }
    return places;
}

const WIDTH_STEP = 128;
const ROW_STEP = 16;

// The rows a skyline's places use, in steps of ROW_STEP.
function usedRows(boxes, result) {
    let used = 0;
    boxes.forEach((box, i) => {
        if (result[i]) used = Math.max(used, result[i].y + box.h);
    });
    return Math.ceil(used / ROW_STEP) * ROW_STEP;
}

// Packs boxes {key, w, h} (sizes include any padding). Returns {pages: [{w, h}], places: Map key -> {page, x, y}}.
// A box larger than a page is an error, as is a box that cannot be placed at all.
export function pack(boxes, maxSize) {
    for (const box of boxes) {
        if (box.w > maxSize || box.h > maxSize)
            throw new Error(`${box.key} is ${box.w}x${box.h} px with padding, larger than a ${maxSize} px page`);
    }
    const order = [...boxes].sort((a, b) => b.h - a.h || b.w - a.w || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
    const widths = [];
    for (let w = Math.min(WIDTH_STEP, maxSize); w <= maxSize; w += WIDTH_STEP) widths.push(w);
    if (widths[widths.length - 1] !== maxSize) widths.push(maxSize);
    const pages = [];
    const places = new Map();
    let left = order;
    while (left.length) {
        // The narrowest page of the fewest pixels that holds everything left; else the largest, which holds what it can.
        let chosen = null;
        for (const w of widths) {
            if (left.some((box) => box.w > w)) continue;
            const result = skyline(left, w, maxSize);
            if (!result.every(Boolean)) continue;
            const h = usedRows(left, result);
            if (!chosen || w * h < chosen.w * chosen.h) chosen = { w, h, result };
        }
        if (!chosen) {
            const result = skyline(left, maxSize, maxSize);
            chosen = { w: maxSize, h: usedRows(left, result), result };
        }
        const page = pages.length;
        pages.push({ w: chosen.w, h: Math.min(chosen.h, maxSize) });
        const rest = [];
        left.forEach((box, i) => {
            const at = chosen.result[i];
            if (at) places.set(box.key, { page, x: at.x, y: at.y });
            else rest.push(box);
        });
        if (rest.length === left.length) throw new Error("atlas packing made no progress");
        left = rest;
    }
    return { pages, places };
}

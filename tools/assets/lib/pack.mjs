// Rectangle packing for atlas pages: a skyline packer with the bottom-left rule, filling pages of at most
// maxSize x maxSize. Each page is the smallest power-of-two size (from 128) that holds what is left, or the largest
// size when nothing smaller does, then cut down to the rows it uses. Deterministic: the same boxes in the same order give the same places.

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

// [w, h] page sizes by area: 128x128, 256x128, 256x256, 512x256, ... up to maxSize x maxSize.
function pageSizes(maxSize) {
    const sizes = [{ w: 128, h: 128 }];
    for (let s = 256; s <= maxSize; s *= 2) sizes.push({ w: s, h: s / 2 }, { w: s, h: s });
    return sizes;
}

// Packs boxes {key, w, h} (sizes include any padding). Returns {pages: [{w, h}], places: Map key -> {page, x, y}}.
// A box larger than a page is an error, as is a box that cannot be placed at all.
export function pack(boxes, maxSize) {
    for (const box of boxes) {
        if (box.w > maxSize || box.h > maxSize)
            throw new Error(`${box.key} is ${box.w}x${box.h} px with padding, larger than a ${maxSize} px page`);
    }
    const order = [...boxes].sort((a, b) => b.h - a.h || b.w - a.w || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
    const sizes = pageSizes(maxSize);
    const pages = [];
    const places = new Map();
    let left = order;
    while (left.length) {
        let chosen = null;
        for (const size of sizes) {
            const result = skyline(left, size.w, size.h);
            if (result.every(Boolean)) {
                chosen = { size, result };
                break;
            }
        }
        if (!chosen) {
            const size = sizes[sizes.length - 1];
            chosen = { size, result: skyline(left, size.w, size.h) };
        }
        const page = pages.length;
        // A page is cut down to the rows it uses (in steps of 16), which saves texture memory on the last page.
        let used = 0;
        left.forEach((box, i) => {
            if (chosen.result[i]) used = Math.max(used, chosen.result[i].y + box.h);
        });
        pages.push({ w: chosen.size.w, h: Math.min(chosen.size.h, Math.ceil(used / 16) * 16) });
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

// PNG writing for atlas pages and standalone pictures: 8-bit RGBA, straight alpha, adaptive row filters.
import zlib from "node:zlib";

const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, "latin1");
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Whether channel i of the row may take the guess: a colour channel within the tolerance, or of a clear pixel.
const near = (row, i, guess, tolerance) => (i & 3) !== 3 && (row[i | 3] === 0 || Math.abs(row[i] - guess) <= tolerance);
const predict = (f, a, b, c) => (f === 0 ? 0 : f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : paeth(a, b, c));

// Filters each row with the filter whose output has the smallest sum of absolute values (the usual heuristic).
//
// With a tolerance a colour channel may move by up to that much from the picture where that makes its
// filtered value 0: where the filter's guess is that close, the guess is kept. Runs of zeros are what deflate packs
// best, so smooth shading and flat fills shrink most, and no pixel is further than the tolerance from the picture, so
// a gradient keeps its course with no band wider than that. Alpha is kept exactly, and the colour of a clear pixel is
// free (it is premultiplied away at load), so it always takes the guess. The rows are filtered as they will be
// decoded: each guess comes from the pixels already written.
function filterRows(source, width, height, tolerance = 0) {
    const stride = width * 4;
    const rgba = tolerance ? Buffer.from(source) : source;
    const out = Buffer.alloc((stride + 1) * height);
    const candidate = [0, 1, 2, 3, 4].map(() => Buffer.alloc(stride));
    const written = [0, 1, 2, 3, 4].map(() => Buffer.alloc(stride));
    for (let y = 0; y < height; y++) {
        const row = rgba.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : null;
        let best = 0, bestScore = Infinity;
        for (let f = 0; f < 5; f++) {
            const dst = candidate[f];
            const own = tolerance ? written[f] : row;
            let score = 0;
            for (let i = 0; i < stride; i++) {
                const a = i >= 4 ? own[i - 4] : 0;
                const b = up ? up[i] : 0;
                const c = up && i >= 4 ? up[i - 4] : 0;
                const guess = predict(f, a, b, c);
                const value = tolerance && near(row, i, guess, tolerance) ? guess : row[i];
                if (tolerance) own[i] = value;
                const v = (value - guess) & 0xff;
                dst[i] = v;
                score += v < 128 ? v : 256 - v;
                if (score >= bestScore) break;
            }
            if (score < bestScore) {
                bestScore = score;
                best = f;
            }
        }
        // The winning candidate may have stopped early: filter it again in full.
        const dst = out.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        out[y * (stride + 1)] = best;
        for (let i = 0; i < stride; i++) {
            const a = i >= 4 ? row[i - 4] : 0;
            const b = up ? up[i] : 0;
            const c = up && i >= 4 ? up[i - 4] : 0;
            const guess = predict(best, a, b, c);
            if (tolerance && near(row, i, guess, tolerance)) row[i] = guess;
            dst[i] = (row[i] - guess) & 0xff;
        }
    }
    return out;
}

// Straight-alpha RGBA8 to PNG bytes; a tolerance lets colour channels move by up to that much (see filterRows).
export function encodePng(rgba, width, height, { tolerance = 0 } = {}) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    const data = zlib.deflateSync(filterRows(rgba, width, height, tolerance), { level: 9 });
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk("IHDR", header),
        chunk("IDAT", data),
        chunk("IEND", Buffer.alloc(0)),
    ]);
}

// Premultiplied RGBA8 (as the rasteriser gives it) to straight alpha, rounding to nearest.
export function unpremultiply(rgba) {
    const out = Buffer.alloc(rgba.length);
    for (let i = 0; i < rgba.length; i += 4) {
        const a = rgba[i + 3];
        out[i + 3] = a;
        if (a === 0) continue; // fully clear pixels keep colour 0, which compresses best
        for (let k = 0; k < 3; k++) out[i + k] = Math.min(255, Math.round((rgba[i + k] * 255) / a));
    }
    return out;
}

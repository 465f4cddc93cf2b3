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

// Filters each row with the filter whose output has the smallest sum of absolute values (the usual heuristic).
function filterRows(rgba, width, height) {
    const stride = width * 4;
    const out = Buffer.alloc((stride + 1) * height);
    const candidate = [0, 1, 2, 3, 4].map(() => Buffer.alloc(stride));
    for (let y = 0; y < height; y++) {
        const row = rgba.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : null;
        let best = 0, bestScore = Infinity;
        for (let f = 0; f < 5; f++) {
            const dst = candidate[f];
            let score = 0;
            for (let i = 0; i < stride; i++) {
                const a = i >= 4 ? row[i - 4] : 0;
                const b = up ? up[i] : 0;
                const c = up && i >= 4 ? up[i - 4] : 0;
                let v;
                switch (f) {
                case 0: v = row[i]; break;
                case 1: v = row[i] - a; break;
                case 2: v = row[i] - b; break;
                case 3: v = row[i] - ((a + b) >> 1); break;
                default: v = row[i] - paeth(a, b, c); break;
                }
                v &= 0xff;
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
            const pred = best === 0 ? 0 : best === 1 ? a : best === 2 ? b : best === 3 ? (a + b) >> 1 : paeth(a, b, c);
            dst[i] = (row[i] - pred) & 0xff;
        }
    }
    return out;
}

// Straight-alpha RGBA8 to PNG bytes.
export function encodePng(rgba, width, height) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    const data = zlib.deflateSync(filterRows(rgba, width, height), { level: 6 });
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

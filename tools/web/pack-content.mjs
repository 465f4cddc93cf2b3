// node pack-content.mjs ASSETS_DIR SITE_DIR
// Packs every asset set but the shared one into SITE_DIR/content.pack, which the page fetches once the program has
// started, while the loading scene shows; the shared set comes with the program. The pack is a 4-byte little-endian
// length, that many bytes of a JSON index ([{"path": "Chess/page0.png", "size": 1234}, ...], in order), then the
// files' bytes one after another. host.js unpacks it into /assets.
import {mkdirSync, readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';

const [assets, site] = process.argv.slice(2);
if (!assets || !site) {
    console.error('usage: node pack-content.mjs ASSETS_DIR SITE_DIR');
    process.exit(2);
}

// Every file under dir, as paths relative to the assets folder, skipping hidden files and folders (caches).
function walk(dir, relative, out) {
    for (const name of readdirSync(dir).sort()) {
        if (name.startsWith('.')) continue;
        const full = path.join(dir, name);
        const rel = relative ? `${relative}/${name}` : name;
        if (statSync(full).isDirectory()) walk(full, rel, out);
        else out.push(rel);
    }
    return out;
}

const files = [];
for (const set of readdirSync(assets).sort()) {
    if (set === 'shared' || set.startsWith('.') || !statSync(path.join(assets, set)).isDirectory()) continue;
    walk(path.join(assets, set), set, files);
}
const bodies = files.map((file) => readFileSync(path.join(assets, file)));
const index = Buffer.from(JSON.stringify(files.map((file, i) => ({path: file, size: bodies[i].length}))));
const head = Buffer.alloc(4);
head.writeUInt32LE(index.length, 0);
mkdirSync(site, {recursive: true});
const pack = Buffer.concat([head, index, ...bodies]);
writeFileSync(path.join(site, 'content.pack'), pack);
console.log(`pack-content: ${files.length} files, ${(pack.length / 1e6).toFixed(2)} MB`);

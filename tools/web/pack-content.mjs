// node pack-content.mjs SETS_FILE ASSETS_DIR SITE_DIR
// Packs the asset sets that the build declares (SETS_FILE: "name scope" a line, see measure-download.mjs), all but
// the shared one, into SITE_DIR/content.pack, which the page fetches once the program has started, while the loading
// scene shows; the shared set comes with the program. A set folder that the build no longer declares (a game taken
// out) stays out. The pack is a 4-byte little-endian length, that many bytes of a JSON index ([{"path":
// "Chess/page0.webp", "size": 1234}, ...], in order), then the files' bytes one after another. host.js unpacks it into
// /assets.
import {mkdirSync, readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {declaredSets, setFiles} from './sets.mjs';

const [setsFile, assets, site] = process.argv.slice(2);
if (!setsFile || !assets || !site) {
    console.error('usage: node pack-content.mjs SETS_FILE ASSETS_DIR SITE_DIR');
    process.exit(2);
}

const files = [];
for (const {name} of declaredSets(setsFile)) {
    if (name === 'shared') continue;
    for (const file of setFiles(path.join(assets, name))) files.push(`${name}/${file}`);
}
const bodies = files.map((file) => readFileSync(path.join(assets, file)));
const index = Buffer.from(JSON.stringify(files.map((file, i) => ({path: file, size: bodies[i].length}))));
const head = Buffer.alloc(4);
head.writeUInt32LE(index.length, 0);
mkdirSync(site, {recursive: true});
const pack = Buffer.concat([head, index, ...bodies]);
writeFileSync(path.join(site, 'content.pack'), pack);
console.log(`pack-content: ${files.length} files, ${(pack.length / 1e6).toFixed(2)} MB`);

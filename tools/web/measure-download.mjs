// node measure-download.mjs SETS_FILE ASSETS_DIR SITE_DIR [GAMES]
// What the phone downloads, as a server sends it (the site's smallest compressed copy of each file, see pack-site.mjs):
// what comes before the loading scene (the page, its scripts, the program and the shared set), the whole download,
// and each game's own sets (gzip -9, file by file, as they would pack) split
// into pictures (atlas pages and exported PNGs), sounds and the rest. From the games built so far it works out what
// the download would be with GAMES games (34 by default): everything that is not a game's, plus GAMES times the
// average game. The home list's thumbnails are gathered from the games into one set (HomeThumbnails), one a game:
// that set grows with the games, so it counts as the games' share, spread evenly over them.
import {gzipSync} from 'node:zlib';
import {existsSync, readFileSync, readdirSync, statSync} from 'node:fs';
import path from 'node:path';
import {declaredSets, setFiles} from './sets.mjs';

const [setsFile, assets, site, gamesArg = '34'] = process.argv.slice(2);
const games = Number(gamesArg);
if (!setsFile || !assets || !site || !(games > 0)) {
    console.error('usage: node measure-download.mjs SETS_FILE ASSETS_DIR SITE_DIR [GAMES]');
    process.exit(2);
}

const packed = (file) => gzipSync(readFileSync(file), {level: 9}).length;
const sent = (file) => Math.min(...[file, file + '.br', file + '.gz'].filter(existsSync).map((f) => statSync(f).size));
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const kb = (bytes) => `${Math.round(bytes / 1e3)}`.padStart(6);

let first = 0, firstPacked = 0, all = 0, allPacked = 0;
for (const name of readdirSync(site).sort()) {
    if (!/\.(js|wasm|data|html|pack)$/.test(name)) continue;
    const file = path.join(site, name);
    const size = readFileSync(file).length;
    const compressed = sent(file);
    all += size;
    allPacked += compressed;
    if (!name.endsWith('.pack')) {
        first += size;
        firstPacked += compressed;
    }
}

const kinds = ['pictures', 'sounds', 'other'];
const kindOf = (file) => (/\.(png|webp)$/.test(file) ? 'pictures' : file.endsWith('.wav') ? 'sounds' : 'other');
const perGame = new Map();
let gathered = 0;
for (const set of declaredSets(setsFile)) {
    if (set.name === 'HomeThumbnails') {
        for (const file of setFiles(path.join(assets, set.name))) gathered += packed(path.join(assets, set.name, file));
        continue;
    }
    if (!set.game) continue;
    const dir = path.join(assets, set.name);
    if (!existsSync(dir)) throw new Error(`set ${set.name} is declared but not built`);
    const row = perGame.get(set.game) ?? {pictures: 0, sounds: 0, other: 0};
    for (const file of setFiles(dir)) row[kindOf(file)] += packed(path.join(dir, file));
    perGame.set(set.game, row);
}
const total = (row) => kinds.reduce((sum, kind) => sum + row[kind], 0);

console.log(`download: ${mb(first)} MB (${mb(firstPacked)} MB as sent) before the loading scene, ` +
            `${mb(all)} MB (${mb(allPacked)} MB as sent) in all`);
console.log('download: each game\'s sets, kB compressed:  pictures  sounds  other   total');
if (perGame.size) {
    for (const row of perGame.values()) row.pictures += gathered / perGame.size;
    console.log(`download:   (each game's pictures include ${kb(gathered / perGame.size).trim()} kB, its share of the home list's thumbnails)`);
}
for (const [game, row] of perGame) console.log(`download:   ${game.padEnd(30)}${kinds.map((k) => kb(row[k])).join('  ')}  ${kb(total(row))}`);
if (perGame.size) {
    const average = {};
    for (const kind of kinds) average[kind] = [...perGame.values()].reduce((sum, row) => sum + row[kind], 0) / perGame.size;
    const gamesPacked = [...perGame.values()].reduce((sum, row) => sum + total(row), 0);
    const rest = allPacked - gamesPacked;
    console.log(`download:   ${'average'.padEnd(30)}${kinds.map((k) => kb(average[k])).join('  ')}  ${kb(total(average))}`);
    console.log(`download: with ${games} games: ${mb(rest)} MB that is no game's + ${games} x ${mb(total(average))} MB = ` +
                `${mb(rest + games * total(average))} MB compressed`);
}

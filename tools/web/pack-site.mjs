// Finishes build/web/site after the program is linked: the icons and manifest for installing to the home screen,
// site.json and sw.js, which name this version (a hash of every file) and its files for the service worker and the
// progress bar, and beside each file that compresses a brotli and a gzip copy (NAME.br, NAME.gz) for the server to
// send in its place.
//
//   node tools/web/pack-site.mjs SITE ICON_SVG
import {createHash} from 'node:crypto';
import {readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {constants, brotliCompressSync, gzipSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../assets/package.json'));
const {Resvg} = require('@resvg/resvg-js');

// A maskable icon may be cut to any shape that holds the circle of 40 % of its size around its centre: the art
// (the icon's group "art") is drawn this much smaller there, over the same full-bleed ground.
export const MaskableArtScale = 0.8;
export const SafeRadius = 0.4;

export function maskableSvg(svg) {
    const marked = svg.replace(/<g id="art"(?=[\s>])/, () => {
        const c = 256;
        return `<g id="art" transform="translate(${c} ${c}) scale(${MaskableArtScale}) translate(${-c} ${-c})"`;
    });
    if (marked === svg) throw new Error('the icon has no <g id="art"> to fit inside the maskable safe circle');
    if (!/viewBox="0 0 512 512"/.test(svg)) throw new Error('the icon is not drawn on a 512 x 512 view box');
    return marked;
}

// The compressed copies of `file`, each written only where it saves at least a twentieth; stale ones go.
export function compressBeside(file) {
    const raw = readFileSync(file);
    const copies = [
        {suffix: '.br', bytes: brotliCompressSync(raw, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                                 [constants.BROTLI_PARAM_SIZE_HINT]: raw.length}})},
        {suffix: '.gz', bytes: gzipSync(raw, {level: 9})},
    ];
    const written = [];
    for (const {suffix, bytes} of copies) {
        if (bytes.length <= raw.length * 0.95) {
            writeFileSync(file + suffix, bytes);
            written.push({suffix, size: bytes.length});
        } else {
            rmSync(file + suffix, {force: true});
        }
    }
    return written;
}

const Compressed = /\.(br|gz)$/;

export function finishSite(site, iconSvg) {
    const svg = readFileSync(iconSvg, 'utf8');
    const render = (text, size) => new Resvg(text, {fitTo: {mode: 'width', value: size}}).render().asPng();
    for (const size of [192, 512]) writeFileSync(path.join(site, `icon-${size}.png`), render(svg, size));
    writeFileSync(path.join(site, 'icon-maskable-512.png'), render(maskableSvg(svg), 512));

    const manifest = {
        name: 'Duomino',
        short_name: 'Duomino',
        description: 'Short games for two to four people around one phone.',
        start_url: './',
        scope: './',
        display: 'fullscreen',
        orientation: 'portrait',
        background_color: '#35306E',
        theme_color: '#35306E',
        icons: [
            {src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any'},
            {src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any'},
            {src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable'},
        ],
    };
    writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

    // Everything the page needs, in a fixed order; not the worker itself, site.json or the operator's remote values.
    const skip = new Set(['sw.js', 'site.json', 'remote-config.json']);
    const files = readdirSync(site)
        .filter((name) => !skip.has(name) && !Compressed.test(name) && statSync(path.join(site, name)).isFile())
        .sort();
    const hash = createHash('sha256');
    const listed = files.map((name) => {
        const content = readFileSync(path.join(site, name));
        hash.update(name).update('\0').update(content);
        return {path: name, size: content.length};
    });
    const version = hash.digest('hex').slice(0, 16);
    writeFileSync(path.join(site, 'site.json'), JSON.stringify({version, files: listed}, null, 1) + '\n');
    const worker = readFileSync(path.join(here, 'sw.js'), 'utf8');
    writeFileSync(path.join(site, 'sw.js'), `const Site = ${JSON.stringify({version, files: listed})};\n` + worker);

    // Every file a browser may ask for, the operator's remote values aside (they change on the host, not here).
    let raw = 0, sent = 0;
    for (const name of readdirSync(site).sort()) {
        const file = path.join(site, name);
        if (Compressed.test(name) || name === 'remote-config.json' || !statSync(file).isFile()) continue;
        const size = statSync(file).size;
        const copies = compressBeside(file);
        raw += size;
        sent += copies.length ? Math.min(...copies.map((copy) => copy.size)) : size;
}
console.log(`pack-site: version ${version}, ${listed.length} files, ${(raw / 1e6).toFixed(2)} MB, ` +
            `${(sent / 1e6).toFixed(2)} MB as sent compressed`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
    const [site, iconSvg] = process.argv.slice(2);
    if (!site || !iconSvg) {
        console.error('usage: pack-site.mjs SITE ICON_SVG');
        process.exit(2);
    }
    finishSite(site, iconSvg);
}

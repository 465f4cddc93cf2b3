// Finishes build/web/site after the program is linked: the icons and manifest for installing to the home screen, and
// site.json and sw.js, which name this version (a hash of every file) and its files for the service worker and the
// progress bar.
//
//   node tools/web/pack-site.mjs SITE ICON_SVG
import {createHash} from 'node:crypto';
import {readFileSync, readdirSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../assets/package.json'));
const {Resvg} = require('@resvg/resvg-js');

const [site, iconSvg] = process.argv.slice(2);
if (!site || !iconSvg) {
    console.error('usage: pack-site.mjs SITE ICON_SVG');
    process.exit(2);
}

const svg = readFileSync(iconSvg, 'utf8');
for (const size of [192, 512]) {
    const png = new Resvg(svg, {fitTo: {mode: 'width', value: size}}).render().asPng();
    writeFileSync(path.join(site, `icon-${size}.png`), png);
}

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
        {src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any maskable'},
    ],
};
writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// Everything the page needs, in a fixed order; not the worker itself, site.json or the operator's remote values.
const skip = new Set(['sw.js', 'site.json', 'remote-config.json']);
const files = readdirSync(site)
    .filter((name) => !skip.has(name) && statSync(path.join(site, name)).isFile())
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
console.log(`pack-site: version ${version}, ${listed.length} files`);

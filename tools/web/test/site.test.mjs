// Tests of the phone site's tools: the server's compressed copies, the copies pack-site writes and the file list it
// keeps them out of, and the maskable icon's safe circle.
import {after, test} from 'node:test';
import assert from 'node:assert/strict';
import {randomBytes} from 'node:crypto';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {MaskableArtScale, SafeRadius, compressBeside, finishSite, maskableSvg} from '../pack-site.mjs';
import {acceptedEncodings, serve} from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const iconSvg = path.join(here, '../../../src/App/Assets/AppIcon.svg');
const {Resvg} = createRequire(path.join(here, '../../assets/package.json'))('@resvg/resvg-js');

const scratchDirs = [];
function scratch() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'duomino-site-'));
    scratchDirs.push(dir);
    return dir;
}
after(() => scratchDirs.forEach((dir) => fs.rmSync(dir, {recursive: true, force: true})));

// Text that compresses, as the program's script does.
const script = Buffer.from('function step(frame) { return frame + 1; }\n'.repeat(400));

test('a file compresses beside itself, and a copy that saves nothing is not kept', () => {
    const dir = scratch();
    const text = path.join(dir, 'duomino.js');
    fs.writeFileSync(text, script);
    const written = compressBeside(text);
    assert.deepEqual(written.map((copy) => copy.suffix), ['.br', '.gz']);
    assert.deepEqual(brotliDecompressSync(fs.readFileSync(text + '.br')), script);
    assert.deepEqual(gunzipSync(fs.readFileSync(text + '.gz')), script);
    assert.ok(written.every((copy) => copy.size < script.length / 4));

    // Bytes that do not compress (pictures, the packed sets) get no copies, and stale ones from an earlier build go.
    const noise = path.join(dir, 'content.pack');
    fs.writeFileSync(noise, randomBytes(64 * 1024));
    fs.writeFileSync(noise + '.br', 'stale');
    fs.writeFileSync(noise + '.gz', 'stale');
    assert.deepEqual(compressBeside(noise), []);
    assert.ok(!fs.existsSync(noise + '.br') && !fs.existsSync(noise + '.gz'));
});

test('the site lists its own files, never their compressed copies, and a second run copies no copy', () => {
    const site = scratch();
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html>' + '<p>Duomino</p>'.repeat(200));
    fs.writeFileSync(path.join(site, 'duomino.js'), script);
    fs.writeFileSync(path.join(site, 'sw.js'), 'stale');
    const listing = () => fs.readdirSync(site).sort();
    const quiet = console.log;
    console.log = () => {};
    try {
        finishSite(site, iconSvg);
        const first = listing();
        const listed = JSON.parse(fs.readFileSync(path.join(site, 'site.json'), 'utf8'));
        finishSite(site, iconSvg);
        assert.deepEqual(listing(), first);
        assert.deepEqual(JSON.parse(fs.readFileSync(path.join(site, 'site.json'), 'utf8')), listed);
        assert.ok(listed.files.every((file) => !/\.(br|gz)$/.test(file.path)), JSON.stringify(listed.files));
        for (const name of ['duomino.js', 'index.html', 'sw.js', 'site.json', 'manifest.webmanifest']) {
            assert.ok(first.includes(name + '.br') && first.includes(name + '.gz'), `${name} has no copies`);
        }
        const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
        const maskable = manifest.icons.filter((icon) => icon.purpose.split(' ').includes('maskable'));
        assert.deepEqual(maskable.map((icon) => icon.src), ['icon-maskable-512.png']);
    } finally {
        console.log = quiet;
    }
});

test('the server sends the compressed copy the browser accepts, with the type of the file itself', async () => {
    const root = scratch();
    fs.writeFileSync(path.join(root, 'duomino.js'), script);
    compressBeside(path.join(root, 'duomino.js'));
    const wasm = Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]);
    fs.writeFileSync(path.join(root, 'duomino.wasm'), wasm);
    const {server, url} = await serve({root});
    try {
        const get = async (name, accept, method = 'GET') => {
            const response = await fetch(url + name, {method, headers: accept === null ? {} : {'Accept-Encoding': accept}});
            const body = Buffer.from(await response.arrayBuffer());
            return {response, body, encoding: response.headers.get('content-encoding')};
        };
        // Node's fetch decodes what it is sent, so the body is always the file's own bytes.
        const cases = [
            {accept: 'gzip, deflate, br', encoding: 'br'},
            {accept: 'gzip', encoding: 'gzip'},
            {accept: 'br;q=0, *', encoding: 'gzip'},
            {accept: 'br;q=0.5, gzip;q=1', encoding: 'br'}, // both are fine: the smaller goes
            {accept: 'identity', encoding: null},
            {accept: '*;q=0', encoding: null},
        ];
        for (const {accept, encoding} of cases) {
            const {response, body, encoding: sent} = await get('duomino.js', accept);
            assert.equal(sent, encoding, accept);
            assert.equal(response.headers.get('content-type'), 'text/javascript; charset=utf-8', accept);
            assert.equal(response.headers.get('vary'), 'Accept-Encoding', accept);
            assert.equal(response.headers.get('cross-origin-embedder-policy'), 'require-corp', accept);
            assert.deepEqual(body, script, accept);
        }
        const head = await get('duomino.js', 'br', 'HEAD');
        assert.equal(head.encoding, 'br');
        assert.equal(Number(head.response.headers.get('content-length')), fs.statSync(path.join(root, 'duomino.js.br')).size);
        // Asked again with its tag, a file that has not changed is not sent again; one that has, is.
        const first = await get('duomino.js', 'br');
        const tag = first.response.headers.get('etag');
        const again = await fetch(url + 'duomino.js', {headers: {'Accept-Encoding': 'br', 'If-None-Match': tag}});
        assert.equal(again.status, 304);
        assert.equal((await again.arrayBuffer()).byteLength, 0);
        const other = await fetch(url + 'duomino.js', {headers: {'Accept-Encoding': 'gzip', 'If-None-Match': tag}});
        assert.equal(other.status, 200, 'the gzip copy is another body than the brotli one');
        await other.arrayBuffer();
        fs.writeFileSync(path.join(root, 'duomino.js.br'), fs.readFileSync(path.join(root, 'duomino.js.br')).subarray(0, 10));
        const changed = await fetch(url + 'duomino.js', {headers: {'Accept-Encoding': 'br', 'If-None-Match': tag}});
        assert.equal(changed.status, 200);
        await changed.arrayBuffer().catch(() => {});
        // A file without copies goes as it is, typed for the browser to compile it while it downloads.
        const program = await get('duomino.wasm', 'br, gzip');
        assert.equal(program.encoding, null);
        assert.equal(program.response.headers.get('content-type'), 'application/wasm');
        assert.deepEqual(program.body, wasm);
    } finally {
        server.close();
    }
});

test('Accept-Encoding is read with its weights', () => {
    const cases = [
        ['', {br: false, gzip: false}],
        ['gzip, br', {br: true, gzip: true}],
        ['GZIP;q=0.8', {br: false, gzip: true}],
        ['br;q=0, gzip;q=0.000', {br: false, gzip: false}],
        ['*', {br: true, gzip: true}],
        ['*;q=0.1, gzip;q=0', {br: true, gzip: false}],
        ['br;q=nonsense', {br: false, gzip: false}],
    ];
    for (const [header, expected] of cases) {
        const accepts = acceptedEncodings(header);
        assert.deepEqual({br: accepts('br'), gzip: accepts('gzip')}, expected, header);
    }
});

test('the maskable icon keeps all of its art inside the safe circle, over the full-bleed ground', () => {
    const svg = fs.readFileSync(iconSvg, 'utf8');
    const size = 512;
    const pixels = (text) => new Resvg(text, {fitTo: {mode: 'width', value: size}}).render().pixels;
    const ground = pixels(svg.replace(/<g id="art"[\s\S]*<\/g>\s*(?=<\/svg>)/, ''));
    // The largest colour difference from the bare ground outside the safe circle, and the share of pixels inside
    // it that differ: art outside shows in the first, art that went missing in the second.
    const measure = (picture) => {
        let outside = 0, inside = 0, insideCount = 0;
        for (let y = 0; y < size; ++y) {
            for (let x = 0; x < size; ++x) {
                const at = (y * size + x) * 4;
                let difference = 0;
                for (let c = 0; c < 3; ++c) difference = Math.max(difference, Math.abs(picture[at + c] - ground[at + c]));
                const radius = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size;
                if (radius > SafeRadius) outside = Math.max(outside, difference);
                else {
                    ++insideCount;
                    if (difference > 16) ++inside;
                }
            }
        }
        return {outside, inside: inside / insideCount};
    };
    const maskable = measure(pixels(maskableSvg(svg)));
    // The shadow's blur may reach past the circle by a shade no eye sees.
    assert.ok(maskable.outside <= 6, `art outside the safe circle differs from the ground by ${maskable.outside}`);
    assert.ok(maskable.inside > 0.3, `only ${maskable.inside} of the safe circle shows the art`);
    // The icon as drawn for other uses reaches past the circle: the maskable one is not simply the same picture.
    assert.ok(measure(pixels(svg)).outside > 60);
    assert.ok(MaskableArtScale < 1);
    assert.throws(() => maskableSvg('<svg viewBox="0 0 512 512"></svg>'), /no <g id="art">/);
});

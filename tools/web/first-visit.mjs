// Measures a first visit to the phone site in Chromium, on loopback, as a new player on a slow connection meets it:
// for each screen and each speed, a fresh browser profile opens the page and the figures are the seconds and the
// bytes the server sent (compressed, as sent) until the first screen of the program (its loading scene) and until
// the home, and the WebAssembly heap at the home.
//
//   node tools/web/first-visit.mjs [--rates 4,10] [--latency MS] [SITE]
//
// Rates are in Mbit/s: the server sends every body, the service worker's too, through one link of that speed, each
// after the link's latency (40 ms by default). Prints one line a visit. Chromium is $DUOMINO_CHROMIUM or on PATH.
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch} from './browser.mjs';
import {serve} from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let rates = [4, 10];
let latency = 40;
let site = path.join(here, '../../build/web/site');
for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--rates') rates = args[++i].split(',').map(Number);
    else if (args[i] === '--latency') latency = Number(args[++i]);
    else if (args[i].startsWith('-')) {
        console.error(`first-visit: unknown option ${args[i]}`);
        process.exit(2);
    } else site = args[i];
}
if (!rates.length || rates.some((rate) => !(rate > 0)) || !(latency >= 0)) {
    console.error('usage: node tools/web/first-visit.mjs [--rates 4,10] [--latency MS] [SITE]');
    process.exit(2);
}

const Screens = [
    {name: 'phone 412x915 at 2.625', viewport: {width: 412, height: 915}, scale: 2.625, mobile: true},
    {name: 'phone 390x844 at 3', viewport: {width: 390, height: 844}, scale: 3, mobile: true},
    {name: 'tablet 768x1024 at 2', viewport: {width: 768, height: 1024}, scale: 2, mobile: true},
];

let sent = 0;
let firstScreenFiles = 0;
const browser = await launch();
const mb = (bytes) => (bytes / 1e6).toFixed(2);
let failed = false;
try {
    for (const rate of rates) {
        const {server, url} = await serve({
            root: path.resolve(site), link: {bitsPerSecond: rate * 1e6, latencyMs: latency},
            onSent: (name, bytes) => {
                sent += bytes;
                if (name !== 'content.pack') firstScreenFiles += bytes;
            },
        });
        for (const screen of Screens) {
            const context = await browser.newContext({
                viewport: screen.viewport, deviceScaleFactor: screen.scale, isMobile: screen.mobile, hasTouch: true,
            });
            const page = await context.newPage();
            const scene = () => page.evaluate(() => (window.Module && Module.duomino ? Module.duomino.state().scene : ''));
            const waitFor = async (test, seconds) => {
                const deadline = Date.now() + seconds * 1000;
                while (Date.now() < deadline) {
                    const now = await scene().catch(() => '');
                    if (test(now)) return true;
                    await page.waitForTimeout(20);
                }
                return false;
            };
            sent = 0;
            firstScreenFiles = 0;
            const start = Date.now();
            await page.goto(url, {waitUntil: 'commit'});
            const shown = await waitFor((now) => now !== '', 120);
            const firstMs = Date.now() - start;
            const firstBytes = sent;
            const firstFiles = firstScreenFiles;
            const home = shown && await waitFor((now) => now === 'HomeScene', 120);
            const homeMs = Date.now() - start;
            const homeBytes = sent;
            const memory = home ? await page.evaluate(() => Module.duomino.memory()) : null;
            const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
            const storage = await page.evaluate(() => document.documentElement.dataset.storage || 'not asked');
            if (!home) failed = true;
            console.log(`first visit at ${rate} Mbit/s, ${screen.name} (canvas ${canvas.join('x')}): ` +
                        (shown ? `first screen after ${(firstMs / 1000).toFixed(1)} s and ${mb(firstBytes)} MB ` +
                                 `(${mb(firstFiles)} MB of its own files, the rest the games' sets on their way)`
                               : 'no first screen') +
                        (home ? `, home after ${(homeMs / 1000).toFixed(1)} s and ${mb(homeBytes)} MB` : ', no home') +
                        (memory ? `, heap ${mb(memory.heap)} MB (${mb(memory.allocated)} MB allocated)` : '') +
                        `, storage ${storage}`);
            await context.close();
        }
        server.close();
    }
} finally {
    await browser.close();
}
process.exit(failed ? 1 : 0);

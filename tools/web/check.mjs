// Checks the phone build in real Chromium, on loopback, at a phone's viewport with touch: at most 2 MB comes over the
// wire before the first screen, the program compressed and typed to compile as it downloads; it starts with WebGL 2
// and threads, draws at the screen's own pixel ratio, asks to keep its storage and runs the app's first scenes; four fingers down at once reach the game as four fingers, and the mouse is
// one more; the page neither scrolls nor zooms; a first launch is played by touch to a finished match and back home;
// the player's data survives a reload; after the first visit it starts
// offline; a second tab is refused; no console error is printed. A page without threads or without WebGL 2 shows its
// message instead of starting.
//
//   node tools/web/check.mjs [SITE]      SITE defaults to build/web/site; Chromium is $DUOMINO_CHROMIUM or on PATH
import {existsSync, readdirSync, statSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch} from './browser.mjs';
import {Encodings, serve} from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));

const Viewport = {width: 390, height: 844};
const DeviceScale = 3;
// The canvas's pixels per CSS pixel: the device's own.
const CanvasScale = 3;
// How long a check waits for the page to show what it expects; frames come every 1/60 s, so this is generous.
const SettleMs = 15000;

// A fresh phone-sized page that records every console error, uncaught exception and failed request.
async function phonePage(browser, options = {}) {
    const context = options.context || await browser.newContext({
        viewport: Viewport, deviceScaleFactor: DeviceScale, isMobile: true, hasTouch: true, ...options,
    });
    const page = await context.newPage();
    const problems = [];
    const lines = [];
    page.on('console', (message) => {
        lines.push(message.text());
        const optional = (message.location().url || '').endsWith('/remote-config.json');
        if (message.type() === 'error' && !optional) problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
    page.on('requestfailed', (request) => {
        if (!request.url().endsWith('/remote-config.json')) problems.push(`request failed: ${request.url()}`);
    });
    page.on('response', (response) => {
        // The operator's remote values are optional beside the page.
        const optional = response.status() === 404 && response.url().endsWith('/remote-config.json');
        if (response.status() >= 400 && !optional) problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    return {context, page, problems, lines};
}

// The app as the page's inspection sees it (src/Platform/Web/PageBridge.cpp): scene, shown UI, touches.
const state = (page) => page.evaluate(() => (window.Module && Module.duomino ? Module.duomino.state() : null));
const saved = (page, key) => page.evaluate((k) => Module.duomino.saved(k), key);

// Polls `test` on the app's state until it gives a truthy value, which it returns; else fails with `what`.
async function until(page, problems, what, test) {
    const deadline = Date.now() + SettleMs;
    let last = null;
    while (Date.now() < deadline) {
        clean(problems);
        last = await state(page);
        const result = last && test(last);
        if (result) return result;
        await page.waitForTimeout(50);
    }
    throw new Error(`${what}: not seen (scene "${last ? last.scene : 'none'}")`);
}

// Polls a saved value until `test` holds for it, and returns it.
async function untilSaved(page, problems, key, test) {
    const deadline = Date.now() + SettleMs;
    let value = null;
    while (Date.now() < deadline) {
        clean(problems);
        value = await saved(page, key);
        if (test(value)) return value;
        await page.waitForTimeout(50);
    }
    throw new Error(`"${key}" is ${JSON.stringify(value)}`);
}

// Opens the site and waits until the app runs past its loading scene's start.
async function started(page, problems, url) {
    await page.goto(url);
    await page.waitForFunction(() => self.crossOriginIsolated && !document.body.classList.contains('problem'),
                               null, {timeout: SettleMs});
    await until(page, problems, 'a scene', (s) => s.scene !== '');
    await page.waitForFunction(() => !document.body.classList.contains('loading'), null, {timeout: SettleMs});
}

const close = (a, b) => Math.abs(a - b) <= 2;

const results = [];
async function check(name, body) {
    try {
        await body();
        results.push({name, ok: true});
        console.log(`ok    ${name}`);
    } catch (error) {
        results.push({name, ok: false});
        console.log(`FAIL  ${name}: ${error.message}`);
    }
}

function clean(problems) {
    if (problems.length) throw new Error(problems.join('; '));
}

// What a first visit downloads before the loading scene shows: everything in the site but the games' sets
// (content.pack, fetched behind the loading scene), each file as the server sends it (its smallest compressed copy).
const MaxFirstScreenBytes = 2e6;
await check('the download before the loading scene is at most 2 MB as sent', async () => {
    let bytes = 0;
    for (const name of readdirSync(site)) {
        const file = path.join(site, name);
        if (name === 'content.pack' || /\.(br|gz)$/.test(name) || name === 'remote-config.json') continue;
        const sizes = [file, ...Encodings.map(({suffix}) => file + suffix)].filter(existsSync).map((f) => statSync(f).size);
        bytes += Math.min(...sizes);
    }
    if (bytes > MaxFirstScreenBytes) throw new Error(`${(bytes / 1e6).toFixed(2)} MB`);
});

// What the server has sent of each file since the count was last cleared.
const sentBytes = new Map();
const isolated = await serve({root: site, onSent: (name, bytes) => sentBytes.set(name, (sentBytes.get(name) || 0) + bytes)});
const plain = await serve({root: site, isolated: false});
const browser = await launch();
try {
    const {page, problems, lines} = await phonePage(browser);
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(({id, x, y}) => ({id, x, y, radiusX: 10, radiusY: 10, force: 1})),
    });

    await check('starts at a phone viewport with WebGL 2 and threads, compressed, and runs the app', async () => {
        const types = new Map();
        const heard = (response) => types.set(new URL(response.url()).pathname.split('/').pop(), response.headers());
        page.on('response', heard);
        sentBytes.clear();
        await started(page, problems, isolated.url);
        page.off('response', heard);
        // The first visit, as sent: no more than the figure above came over for the first screen. The games' sets,
        // which follow once the program has arrived, are the home's (on loopback they are in before anything shows).
        const sent = [...sentBytes].reduce((sum, [name, bytes]) => sum + (name === 'content.pack' ? 0 : bytes), 0);
        if (sent > MaxFirstScreenBytes) throw new Error(`${(sent / 1e6).toFixed(2)} MB sent before the first screen`);
        // The program came compressed (the server sent its brotli copy, whether the page or the service worker
        // asked), typed so that the browser compiles it as it arrives.
        const brotli = statSync(path.join(site, 'duomino.wasm.br')).size;
        if (sentBytes.get('duomino.wasm') !== brotli) {
            throw new Error(`${sentBytes.get('duomino.wasm')} bytes of duomino.wasm sent, not its ${brotli} compressed`);
        }
        const program = types.get('duomino.wasm') || {};
        if (program['content-type'] !== 'application/wasm') throw new Error(`duomino.wasm came as ${program['content-type']}`);
        // The program starts only once its pool of thread workers has loaded.
        if (page.workers().length < 4) throw new Error(`${page.workers().length} workers, not 4 or more`);
        // The drawing buffer has the screen's own pixels: 390 × 844 CSS pixels at 3.
        const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        if (buffer[0] !== 1170 || buffer[1] !== 2532) throw new Error(`the canvas is ${buffer.join(' x ')}`);
        const {screen} = await state(page);
        if (screen[0] !== 1170 || screen[1] !== 2532) throw new Error(`the app sees a screen of ${screen.join(' x ')}`);
        // The browser was asked to keep the player's data; whether it does is the browser's call.
        const storage = await page.waitForFunction(() => document.documentElement.dataset.storage, null, {timeout: SettleMs});
        if (!['kept', 'best-effort'].includes(await storage.jsonValue())) throw new Error('storage not asked for');
        await until(page, problems, 'something drawn by the app', (s) => s.nodes.length > 0);
        clean(problems);
    });

    // Touches as the app sees them, in canvas pixels, by finger.
    const fingersAt = (s) => s.touches.map((t) => ({finger: t.finger, x: t.x / CanvasScale, y: t.y / CanvasScale}));
    const follows = (points) => (s) => {
        const seen = fingersAt(s);
        return seen.length === points.length &&
            points.every((p) => seen.some((t) => close(t.x, p.x) && close(t.y, p.y)));
    };
    const down = [
        {id: 0, x: 100, y: 650}, {id: 1, x: 290, y: 200}, {id: 2, x: 290, y: 650}, {id: 3, x: 100, y: 200},
    ];
    await check('four fingers down at once are four fingers of the game, and follow', async () => {
        await touch('touchStart', down);
        await until(page, problems, 'four fingers where they went down', follows(down));
        const fingers = new Set(fingersAt(await state(page)).map((t) => t.finger));
        if (fingers.size !== 4) throw new Error(`fingers ${[...fingers].join(', ')}`);
        const moved = down.map((p) => ({...p, x: p.x + 30, y: p.y + 60}));
        await touch('touchMove', moved);
        await until(page, problems, 'four fingers where they moved', follows(moved));
        await touch('touchEnd', []);
        await until(page, problems, 'no finger down', (s) => s.touches.length === 0);
        clean(problems);
    });

    await check('the mouse is a finger', async () => {
        await page.mouse.move(150, 300);
        await page.mouse.down();
        await until(page, problems, 'the mouse as a finger', follows([{x: 150, y: 300}]));
        await page.mouse.move(200, 500, {steps: 4});
        await until(page, problems, 'the mouse finger moved', follows([{x: 200, y: 500}]));
        await page.mouse.up();
        await until(page, problems, 'the mouse finger lifted', (s) => s.touches.length === 0);
        clean(problems);
    });

    await check('the page neither scrolls nor zooms under the fingers', async () => {
        // A pinch outwards, then a drag upwards.
        for (let step = 0; step <= 10; ++step) {
            await touch(step ? 'touchMove' : 'touchStart', [{id: 0, x: 195 - 10 * step, y: 400}, {id: 1, x: 195 + 10 * step, y: 440}]);
        }
        await touch('touchEnd', []);
        for (let step = 0; step <= 10; ++step) await touch(step ? 'touchMove' : 'touchStart', [{id: 0, x: 195, y: 700 - 50 * step}]);
        await touch('touchEnd', []);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const view = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
        if (view[0] !== 0 || view[1] !== 0 || view[2] !== 1) throw new Error(`scroll ${view[0]}, ${view[1]}, zoom ${view[2]}`);
    });

    const {page: fresh, problems: freshProblems, context} = await phonePage(browser);
    const fcdp = await context.newCDPSession(fresh);
    const named = (s, name) => s.nodes.filter((n) => n.path === name || n.path.endsWith('/' + name));
    const shows = async (name) => named(await state(fresh), name).length > 0;
    // A tap at the centre of a node's rectangle (canvas pixels), as a finger.
    const tapAt = async (rect) => {
        const point = {id: 9, x: (rect[0] + rect[2] / 2) / CanvasScale, y: (rect[1] + rect[3] / 2) / CanvasScale};
        await fcdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
        await fresh.waitForTimeout(60);
        await fcdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await fresh.waitForTimeout(120);
    };
    const tapNode = async (name) => {
        const found = await until(fresh, freshProblems, `the node ${name}`, (s) => named(s, name).pop());
        await tapAt(found.rect);
    };
    const tapText = async (text) => {
        const found = await until(fresh, freshProblems, `the text "${text}"`,
                                  (s) => s.nodes.filter((n) => n.text === text && n.rect[0] >= 0).pop());
        await tapAt(found.rect);
    };
    const settle = (seconds) => fresh.waitForTimeout(seconds * 1000);

    await check('from the first launch, by touch, to a finished match of tic-tac-toe and back home', async () => {
        await started(fresh, freshProblems, isolated.url);
        await until(fresh, freshProblems, 'the home scene', (s) => s.scene === 'HomeScene');
        await tapNode('TwoPlayerButton');
        await settle(2);
        if (await shows('OnboardingFocusFrame')) await tapNode('OnboardingFocusFrame');
        await settle(0.6);
        for (let tries = 0; tries < 10 && await shows('DailySpinDialog'); ++tries) {
            if (await shows('CloseButton')) await tapNode('CloseButton');
            await settle(0.5);
        }
        // A tap while the list still moves only stops it: tap the tile again until the game's home shows.
        for (let tries = 0; tries < 4 && !(await shows('PlayButton')); ++tries) {
            await tapText('Tic Tac Toe');
            await settle(1);
        }
        await tapNode('PlayButton');
        await settle(1);
        for (let step = 0; step < 3 && (await state(fresh)).scene !== 'TicTacToe'; ++step) {
            if (await shows('PlayButton')) await tapNode('PlayButton'); // the bot level's, then the slides'
            await settle(1);
        }
        await until(fresh, freshProblems, 'the match', (s) => s.scene === 'TicTacToe');
        // Whoever moves first takes the top row while the other fills the second.
        const cells = await until(fresh, freshProblems, 'the board', (s) => {
            const found = named(s, 'Cell').filter((n) => n.path.includes('/Cells/'));
            return found.length === 9 && found;
        });
        await settle(1.5);
        for (const index of [0, 3, 1, 4, 2]) {
            await tapAt(cells[index].rect);
            await settle(0.4);
        }
        await until(fresh, freshProblems, 'the winner\'s result', (s) => s.nodes.some((n) => /WINS!$/.test(n.text || '')));
        await tapNode('MenuButton');
        await until(fresh, freshProblems, 'the home scene again', (s) => s.scene === 'HomeScene');
        clean(freshProblems);
    });

    await check('four fingers steer four players at once in a four-player match', async () => {
        // Home after a match opens the last game's own home: back to the list.
        await settle(1);
        if (await shows('BackButton')) {
            await tapNode('BackButton');
            await settle(1);
        }
        await tapNode('FourPlayersTabButton');
        await settle(1);
        for (let tries = 0; tries < 4 && !(await shows('PlayButton')); ++tries) {
            await tapText('Flappy Friends');
            await settle(1);
        }
        await tapNode('PlayButton');
        await settle(1);
        for (let step = 0; step < 3 && (await state(fresh)).scene !== 'FlappyFriends'; ++step) {
            if (await shows('PlayButton')) await tapNode('PlayButton'); // the slides'
            await settle(1);
        }
        await until(fresh, freshProblems, 'the four-player match', (s) => s.scene === 'FlappyFriends');
        // Each player's side waits for that player's first tap with a hint; all four go with one touch of four.
        const hints = (s) => s.nodes.filter((n) => n.text === 'TAP TO FLAP').length;
        const areas = await until(fresh, freshProblems, 'four hints over four tap areas', (s) => {
            const found = ['Blue', 'Red', 'Green', 'Yellow'].map((c) => named(s, `${c}FlapButton`).pop());
            return hints(s) === 4 && found.every(Boolean) && found;
        });
        await settle(3.5); // the countdown: taps before the start do not count
        const points = areas.map((area, id) => ({id, x: (area.rect[0] + area.rect[2] / 2) / CanvasScale,
                                                 y: (area.rect[1] + area.rect[3] / 2) / CanvasScale}));
        // On a loaded machine's software drawing the countdown may still run: the four tap together again until
        // the first of them counts, and then every one of the four hints must go.
        for (let tries = 0; tries < 6 && hints(await state(fresh)) === 4; ++tries) {
            await fcdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points});
            await fresh.waitForTimeout(80);
            await fcdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
            await settle(1);
        }
        await until(fresh, freshProblems, 'every player\'s hint gone', (s) => hints(s) === 0);
        clean(freshProblems);
        await context.close();
    });

    await check('the player\'s data survives a reload', async () => {
        // Each launch counts itself in the browser's storage.
        const first = await untilSaved(page, problems, 'SESSION_COUNTER', (n) => n >= 1);
        await page.waitForTimeout(1000); // the hand-over to the browser's storage follows the write
        await started(page, problems, isolated.url);
        await untilSaved(page, problems, 'SESSION_COUNTER', (n) => n === first + 1);
        clean(problems);
    });

    await check('a second tab is refused while the first one runs', async () => {
        const second = await page.context().newPage();
        await second.goto(isolated.url);
        await second.waitForSelector('#problem', {state: 'visible', timeout: SettleMs});
        const text = await second.textContent('#problem-text');
        if (!text.includes('already open in another tab')) throw new Error(`the message reads: ${text}`);
        await second.close();
        clean(problems);
    });

    await check('after the first visit it starts offline', async () => {
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.context().setOffline(true);
        try {
            await started(page, problems, isolated.url);
            clean(problems);
        } finally {
            await page.context().setOffline(false);
        }
    });

    await check('without cross-origin isolation the page says threads are missing', async () => {
        // No service worker here to make the page isolated in place of the server.
        const {page: bare, problems: bareProblems, context} = await phonePage(browser, {serviceWorkers: 'block'});
        const requested = [];
        bare.on('request', (request) => requested.push(new URL(request.url()).pathname));
        await bare.goto(plain.url);
        await bare.waitForSelector('#problem', {state: 'visible'});
        const text = await bare.textContent('#problem-text');
        if (!/lacks threads \(SharedArrayBuffer\)\.\s/.test(text)) throw new Error(`the message reads: ${text}`);
        if (requested.some((p) => p.endsWith('.wasm') || p.endsWith('duomino.js'))) throw new Error('it loaded the program anyway');
        clean(bareProblems);
        await context.close();
    });

    await check('a host without the isolation headers is made isolated by the service worker', async () => {
        const {page: hosted, problems: hostedProblems, context} = await phonePage(browser);
        await started(hosted, hostedProblems, plain.url);
        clean(hostedProblems);
        await context.close();
    });
} finally {
    await browser.close();
}

const lacking = await launch(['--disable-webgl2']);
try {
    await check('without WebGL 2 the page says so', async () => {
        const {page, problems} = await phonePage(lacking);
        await page.goto(isolated.url);
        await page.waitForSelector('#problem', {state: 'visible'});
        const text = await page.textContent('#problem-text');
        if (!text.includes('lacks WebGL 2.')) throw new Error(`the message reads: ${text}`);
        clean(problems);
    });
} finally {
    await lacking.close();
}

isolated.server.close();
plain.server.close();
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// Checks the phone build in real Chromium, on loopback: at a phone's viewport with touch, four fingers put down at
// once each get their disc in their player's colour, follow their fingers, hand a lifted finger's colour to the next
// finger down, and leave the ground clean when lifted; the mouse is a finger too; no console error is printed. A page
// without threads or without WebGL 2 shows its message instead of starting.
//
//   node tools/web/check.mjs [SITE]      SITE defaults to build/web/site; Chromium is $DUOMINO_CHROMIUM or on PATH
import {accessSync, constants} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {PNG} from 'pngjs';

import {serve} from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));

const Viewport = {width: 390, height: 844};
const DeviceScale = 3;
const DiscRadius = 44; // CSS pixels, as the host draws it
const Ground = [0x35, 0x30, 0x6e];
const Players = {
    Blue: [0x2f, 0x8c, 0xff],
    Red: [0xff, 0x4d, 0x5e],
    Green: [0x2f, 0xc5, 0x6f],
    Yellow: [0xff, 0xc2, 0x2e],
};
// How long a check waits for the page to show what it expects; frames come every 1/60 s, so this is generous.
const SettleMs = 5000;

function findChromium() {
    if (process.env.DUOMINO_CHROMIUM) return process.env.DUOMINO_CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const file = path.join(dir, name);
            try {
                accessSync(file, constants.X_OK);
                return file;
            } catch {
                // not here
            }
        }
    }
    throw new Error('Chromium is not on PATH (tools/setup installs it) and DUOMINO_CHROMIUM is not set');
}

async function launch(extraArgs = []) {
    const root = process.getuid?.() === 0;
    return chromium.launch({
        executablePath: findChromium(),
        headless: true,
        // Chromium's sandbox cannot run as root; for anyone else it stays on.
        chromiumSandbox: !root,
        args: [
            '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
            '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs,
        ],
    });
}

// A fresh phone-sized page that records every console error, uncaught exception and failed request.
async function phonePage(browser) {
    const context = await browser.newContext({
        viewport: Viewport, deviceScaleFactor: DeviceScale, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const problems = [];
    const lines = [];
    page.on('console', (message) => {
        lines.push(message.text());
        if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => {
        if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    return {context, page, problems, lines};
}

function pixelAt(png, cssX, cssY) {
    const x = Math.round(cssX * DeviceScale);
    const y = Math.round(cssY * DeviceScale);
    const i = (y * png.width + x) * 4;
    return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 3);
const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');

// Each expectation is a point in CSS pixels and the colour it must show. A disc is checked at its centre, just inside
// its rim, and just outside it (ground), so a disc of the wrong size or place fails too.
function discExpectations(discs) {
    const points = [];
    for (const {x, y, colour} of discs) {
        points.push({x, y, colour});
        points.push({x: x + DiscRadius * 0.8, y, colour});
        points.push({x, y: y - DiscRadius * 0.8, colour});
        points.push({x: x - DiscRadius * 1.25, y, colour: Ground});
    }
    return points;
}

// Takes screenshots until every expectation holds, or says which did not.
async function expectScreen(page, expectations) {
    const deadline = Date.now() + SettleMs;
    let misses;
    do {
        const png = PNG.sync.read(await page.screenshot());
        misses = expectations.filter((e) => !near(pixelAt(png, e.x, e.y), e.colour))
            .map((e) => `(${e.x}, ${e.y}) is ${hex(pixelAt(png, e.x, e.y))}, not ${hex(e.colour)}`);
        if (!misses.length) return;
        await page.waitForTimeout(50);
    } while (Date.now() < deadline);
    throw new Error(misses.join('; '));
}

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

const isolated = await serve({root: site});
const plain = await serve({root: site, isolated: false});
const browser = await launch();
try {
    const {page, problems, lines} = await phonePage(browser);
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(({id, x, y}) => ({id, x, y, radiusX: 10, radiusY: 10, force: 1})),
    });

    await check('starts at a phone viewport with WebGL 2 and threads', async () => {
        await page.goto(isolated.url);
        await page.waitForFunction(() => self.crossOriginIsolated && !document.body.classList.contains('problem'));
        const deadline = Date.now() + SettleMs * 2;
        while (!lines.some((line) => line.startsWith('Started:')) && Date.now() < deadline) {
            clean(problems);
            await page.waitForTimeout(50);
        }
        if (!lines.some((line) => line.startsWith('Started:'))) throw new Error('the program did not start');
        // The program starts only once its pool of thread workers has loaded.
        if (page.workers().length < 4) throw new Error(`${page.workers().length} thread workers, not 4`);
        // The drawing buffer follows the page at a capped pixel ratio: 390 × 844 CSS pixels at 2, not 3.
        const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        if (buffer[0] !== 780 || buffer[1] !== 1688) throw new Error(`the canvas is ${buffer.join(' x ')}`);
        await expectScreen(page, [{x: 195, y: 422, colour: Ground}, {x: 5, y: 5, colour: Ground}, {x: 385, y: 839, colour: Ground}]);
        clean(problems);
    });

    const down = [
        {id: 0, x: 100, y: 650}, {id: 1, x: 290, y: 200}, {id: 2, x: 290, y: 650}, {id: 3, x: 100, y: 200},
    ];
    const colours = [Players.Blue, Players.Red, Players.Green, Players.Yellow];
    await check('four fingers down at once: Blue, Red, Green and Yellow', async () => {
        await touch('touchStart', down);
        await expectScreen(page, discExpectations(down.map((p, i) => ({...p, colour: colours[i]}))));
        clean(problems);
    });

    const moved = down.map((p) => ({...p, x: p.x + 30, y: p.y + 60}));
    await check('four fingers move together and their discs follow', async () => {
        await touch('touchMove', moved);
        await expectScreen(page, [
            ...discExpectations(moved.map((p, i) => ({...p, colour: colours[i]}))),
            ...down.map((p) => ({x: p.x - 25, y: p.y - 40, colour: Ground})),
        ]);
        clean(problems);
    });

    await check('a lifted finger frees its colour for the next finger down', async () => {
        // Red lifts; a fifth touch goes down elsewhere and is the second finger again.
        // (Chromium's touchEnd lifts the points it lists, and touchStart puts down the ones it lists.)
        const kept = moved.filter((p) => p.id !== 1);
        await touch('touchEnd', [moved[1]]);
        await expectScreen(page, [{x: moved[1].x, y: moved[1].y, colour: Ground}]);
        const fresh = {id: 7, x: 195, y: 422};
        await touch('touchStart', [fresh]);
        await expectScreen(page, discExpectations([
            {...fresh, colour: Players.Red},
            ...kept.map((p) => ({...p, colour: colours[p.id]})),
        ]));
        await touch('touchEnd', []);
        await expectScreen(page, [...moved, fresh].map((p) => ({x: p.x, y: p.y, colour: Ground})));
        clean(problems);
    });

    await check('the mouse is a finger', async () => {
        await page.mouse.move(150, 300);
        await page.mouse.down();
        await expectScreen(page, discExpectations([{x: 150, y: 300, colour: Players.Blue}]));
        await page.mouse.move(200, 500, {steps: 4});
        await expectScreen(page, [...discExpectations([{x: 200, y: 500, colour: Players.Blue}]),
            {x: 150, y: 300, colour: Ground}]);
        await page.mouse.up();
        await expectScreen(page, [{x: 200, y: 500, colour: Ground}]);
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

    await check('without cross-origin isolation the page says threads are missing', async () => {
        const {page: bare, problems: bareProblems, context} = await phonePage(browser);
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

// Measures the phone build's WebAssembly heap over many matches in Chromium, on loopback: from the home, a
// two-player match of each game in turn (started as Play starts it, left by quitting after a few seconds), back
// home each time. The heap (the WebAssembly memory, which never shrinks) is read at the home after every match; the
// figures are the heap at the first home, after the first round of the games, and after the last match, and the
// growth from the first round to the last.
//
//   node tools/web/measure-heap.mjs [--matches N] [--seconds S] [SITE]     50 matches of 3 s by default
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch} from './browser.mjs';
import {serve} from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let matches = 50;
let seconds = 3;
let site = path.join(here, '../../build/web/site');
for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--matches') matches = Number(args[++i]);
    else if (args[i] === '--seconds') seconds = Number(args[++i]);
    else if (args[i].startsWith('-')) {
        console.error(`measure-heap: unknown option ${args[i]}`);
        process.exit(2);
    } else site = args[i];
}
if (!Number.isInteger(matches) || matches < 1 || !(seconds > 0)) {
    console.error('usage: node tools/web/measure-heap.mjs [--matches N] [--seconds S] [SITE]');
    process.exit(2);
}

const {server, url} = await serve({root: path.resolve(site)});
const browser = await launch();
const mb = (bytes) => (bytes / 1e6).toFixed(1);
try {
    const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                                              hasTouch: true});
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`uncaught: ${error.message}`));
    const call = (name, ...values) => page.evaluate(([n, v]) => Module.duomino[n](...v), [name, values]);
    const scene = () => page.evaluate(() => (window.Module && Module.duomino ? Module.duomino.state().scene : ''));
    const until = async (test, what) => {
        const deadline = Date.now() + 60000;
        while (Date.now() < deadline) {
            if (test(await scene())) return;
            await page.waitForTimeout(50);
        }
        throw new Error(`${what}: not reached`);
    };
    await page.goto(url);
    await until((now) => now === 'HomeScene', 'the home');
    await page.waitForTimeout(2000);
    const games = (await call('games')).filter((game) => game.twoPlayers).map((game) => game.id);
    const first = await call('memory');
    console.log(`heap: ${mb(first.heap)} MB at the first home (${mb(first.allocated)} MB allocated, ` +
                `${mb(first.textures)} MB of textures); ${games.length} games`);
    let afterRound = null;
    let last = first;
    for (let match = 0; match < matches; ++match) {
        const game = games[match % games.length];
        if (!(await call('start', game))) throw new Error(`${game} did not start`);
        await until((now) => now !== 'HomeScene' && now !== '', `${game}'s scene`);
        await page.waitForTimeout(seconds * 1000);
        await call('quit');
        await until((now) => now === 'HomeScene', `the home after ${game}`);
        await page.waitForTimeout(1000);
        last = await call('memory');
        if (match + 1 === Math.min(games.length, matches)) afterRound = last;
        console.log(`heap: after match ${match + 1} (${game}): ${mb(last.heap)} MB, ${mb(last.allocated)} MB allocated, ` +
                    `${mb(last.textures)} MB of textures`);
    }
    const growth = (last.heap - afterRound.heap) / afterRound.heap;
    console.log(`heap: ${mb(first.heap)} MB at the first home, ${mb(afterRound.heap)} MB after one round of the games, ` +
                `${mb(last.heap)} MB after ${matches} matches: ${(100 * growth).toFixed(1)} % since the round`);
    await context.close();
} finally {
    await browser.close();
    server.close();
}

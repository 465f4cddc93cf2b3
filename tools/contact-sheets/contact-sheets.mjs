#!/usr/bin/env node
// Contact sheets of every screen a new player meets, to look at beside the style picture:
//   node tools/contact-sheets/contact-sheets.mjs [--drive build/release/duomino-drive] [--out build/contact-sheets]
//                                                [--only AREA[,AREA...]] [--aspects 9:16,9:21,3:4] [--frames]
// The tour runs the whole app through the headless driver (docs/driver.md) from a fresh data folder, once per aspect
// ratio, by the same taps each time; every picture it takes is one cell of its area's sheet, with the three aspect
// ratios of one moment side by side under one caption. One PNG per area lands in the output folder, and a list of the
// moments the tour could not reach is printed at the end (a missing button shows there, not as a hole in a sheet).
// With --frames the full-size pictures stay too, in frames/<area>/ of the output folder.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const require = createRequire(path.join(root, "tools/assets/package.json"));
const { Resvg } = require("@resvg/resvg-js");

const ASPECTS = { "9:16": [1080, 1920], "9:21": [1080, 2520], "3:4": [1440, 1920] };

function parseArgs(argv) {
    const args = { drive: path.join(root, "build/release/duomino-drive"), out: path.join(root, "build/contact-sheets") };
    args.aspects = Object.keys(ASPECTS);
    for (let i = 0; i < argv.length; i++) {
        const [key, inline] = argv[i].split("=", 2);
        const value = () => inline ?? argv[++i];
        if (key === "--drive") args.drive = path.resolve(value());
        else if (key === "--out") args.out = path.resolve(value());
        else if (key === "--only") args.only = value().split(",");
        else if (key === "--aspects") args.aspects = value().split(",");
        else if (key === "--frames") args.frames = true;
        else {
            console.error(`contact-sheets: unknown argument ${argv[i]}`);
            process.exit(2);
        }
    }
    for (const aspect of args.aspects)
        if (!ASPECTS[aspect]) {
            console.error(`contact-sheets: no aspect ratio ${aspect} (${Object.keys(ASPECTS).join(", ")})`);
            process.exit(2);
        }
    return args;
}

// One driver process: a request a line in, an answer a line out, in order.
class Drive {
    constructor(exe, args) {
        this.proc = spawn(exe, args, { stdio: ["pipe", "pipe", "ignore"] });
        this.pending = [];
        this.exited = new Promise((resolve) => this.proc.on("exit", resolve));
        this.proc.on("exit", () => this.pending.splice(0).forEach(({ reject }) => reject(new Error("the driver ended"))));
        readline.createInterface({ input: this.proc.stdout }).on("line", (line) => this.pending.shift()?.resolve(JSON.parse(line)));
    }
    ask(request) {
        return new Promise((resolve, reject) => {
            this.pending.push({ resolve, reject });
            this.proc.stdin.write(JSON.stringify(request) + "\n");
        });
    }
    wait(seconds) {
        return this.ask({ do: "wait", seconds });
    }
    async until(kind, value, within = 5) {
        return (await this.ask({ do: "until", [kind]: value, within })).met === true;
    }
    async nodes() {
        return (await this.ask({ do: "nodes" })).nodes ?? [];
    }
    async has(name) {
        return (await this.nodes()).some((n) => n.name === name);
    }
    // Taps the node or text when it shows and has come to rest (a button that pops in or a dialog that slides in
    // takes no tap where it will stand until it gets there); whether it did.
    async tap(target, within = 2) {
        const kind = /^[A-Z][A-Za-z0-9]*$/.test(target) ? "node" : "text";
        if (!(await this.until(kind, target, within))) return false;
        const where = async () => JSON.stringify((await this.nodes()).filter((n) => (kind === "node" ? n.name : n.text) === target).map((n) => n.rect.map(Math.round)));
        let last = await where();
        for (let t = 0; t < 2; t += 0.1) {
            await this.wait(0.1);
            const now = await where();
            if (now === last) break;
            last = now;
        }
        return (await this.ask({ do: "tap", [kind]: target })).ok === true;
    }
    tapAt(x, y) {
        return this.ask({ do: "tap", x: Math.round(x), y: Math.round(y) });
    }
    async drag(from, to, frames = 10) {
        await this.ask({ do: "touch", finger: 0, phase: "down", x: from[0], y: from[1] });
        await this.ask({ do: "wait", seconds: 1 / 60 });
        for (let i = 1; i <= frames; i++) {
            const t = i / frames;
            await this.ask({ do: "touch", finger: 0, phase: "move", x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t });
            await this.ask({ do: "wait", seconds: 1 / 60 });
        }
        await this.ask({ do: "touch", finger: 0, phase: "up", x: to[0], y: to[1] });
        await this.wait(1.2);
    }
    close() {
        this.proc.stdin.end();
        return this.exited;
    }
}

// The home list's tile titles that stand whole on the screen, by text: inside the list's own area (below the tabs,
// and clear of the bottom tenth, where the running score floats) and across the screen.
async function wholeTiles(d, width, height) {
    const nodes = await d.nodes();
    const list = nodes.find((n) => n.name === "HomeList");
    const top = list ? list.rect[1] : height * 0.2;
    const bottom = Math.min(list ? list.rect[1] + list.rect[3] : height, height * 0.9);
    const tiles = new Map();
    for (const n of nodes)
        if (n.name === "Title" && n.text && n.path.includes("/HomeList/") && n.rect[1] >= top && n.rect[1] + n.rect[3] <= bottom && n.rect[0] >= 0 && n.rect[0] + n.rect[2] <= width)
            tiles.set(n.text, n);
    return tiles;
}

// Runs frames until the home list stands still (a flick coasts on after the finger lets go), at most 4 s.
async function listAtRest(d, width, height) {
    let last = null;
    for (let t = 0; t < 16; t++) {
        const now = JSON.stringify([...(await wholeTiles(d, width, height))].map(([k, n]) => [k, Math.round(n.rect[0]), Math.round(n.rect[1])]));
        if (now === last) return;
        last = now;
        await d.wait(0.25);
    }
}

// Runs frames until one of the nodes `names` shows, at most `within` seconds; the first that did, or none.
async function untilAny(d, names, within) {
    for (let t = 0; ; t += 0.25) {
        const shown = new Set((await d.nodes()).map((n) => n.name));
        const found = names.find((n) => shown.has(n));
        if (found || t >= within) return found;
        await d.wait(0.25);
    }
}

// Opens the tile titled `title` on the home list: scrolled to, left to come to rest, tapped where it stands then, and
// tapped again should the first tap not open one of `opens` (nodes); which one showed, or none. `missing` when the
// tile is nowhere on the list.
async function openTile(d, title, opens, width, height) {
    for (let attempt = 0; attempt < 2; attempt++) {
        if (!(await scrollToTile(d, title, width, height))) return "missing";
        await listAtRest(d, width, height);
        const tile = (await wholeTiles(d, width, height)).get(title);
        if (!tile) continue;
        await d.tapAt(...centre(tile));
        const shown = await untilAny(d, opens, 3);
        if (shown) return shown;
    }
    return undefined;
}

// Scrolls the home list until the tile titled `title` shows whole (down, back up, then along each row), as a player
// looking for it would; the tile, or none.
async function scrollToTile(d, title, width, height) {
    // Slow drags, so that the list stops about where the finger leaves it rather than coasting past the tile.
    const low = [width / 2, height * 0.72], high = [width / 2, height * 0.45];
    for (let scroll = 0; scroll < 24; scroll++) {
        const tile = (await wholeTiles(d, width, height)).get(title);
        if (tile) return tile;
        await (scroll < 12 ? d.drag(low, high, 40) : d.drag(high, low, 40));
        await listAtRest(d, width, height);
    }
    for (let scroll = 0; scroll < 12; scroll++) {
        const rows = [...new Set((await d.nodes()).filter((n) => n.name === "Title" && n.rect[1] > height * 0.2 && n.rect[1] < height * 0.85).map((n) => n.rect[1]))];
        for (const y of rows)
            for (let swipe = 0; swipe < 3; swipe++) {
                const tile = (await wholeTiles(d, width, height)).get(title);
                if (tile) return tile;
                await d.drag([width * 0.85, y - height * 0.05], [width * 0.15, y - height * 0.05]);
            }
        await d.drag(low, high);
    }
    return (await wholeTiles(d, width, height)).get(title);
}

const centre = (n) => [n.rect[0] + n.rect[2] / 2, n.rect[1] + n.rect[3] / 2];

// Closes whatever dialog the home may open on a visit (the daily spin, an offer), shooting each kind once.
async function settleHome(d, shoot, seen, miss = () => {}) {
    for (let tries = 0; tries < 6; tries++) {
        const names = new Set((await d.nodes()).map((n) => n.name));
        if (names.has("DailySpinDialog")) {
            if (!seen.has("spin")) {
                seen.add("spin");
                await d.wait(1);
                await shoot("daily-spin", "the wheel");
                if (await d.tap("SpinButton", 1)) {
                    await d.wait(1);
                    await shoot("daily-spin", "spinning");
                    if (await untilAny(d, ["ContinueButton", "WatchAdToSpinButton"], 12)) {
                        await d.wait(0.6);
                        await shoot("daily-spin", "the prize");
                    } else miss("daily-spin", "the wheel never stopped");
                }
            }
            for (const way of ["ClaimButton", "CloseButton", "ContinueButton"]) if (await d.tap(way, 0.2)) break;
            await d.wait(1);
            continue;
        }
        const dialog = [...names].find((n) => /Dialog$/.test(n));
        if (!dialog) return;
        if (!seen.has(dialog)) {
            seen.add(dialog);
            await shoot("home-dialogs", dialog);
        }
        let closed = false;
        for (const way of ["CloseButton", "ClaimButton", "ContinueButton", "Close", "CancelButton"]) if ((closed = await d.tap(way, 0.2))) break;
        if (!closed) return;
        await d.wait(1);
    }
}

// Closes the dialogs that show by their own ways out (a choice kept as it stands); whether none is left.
async function closeDialogs(d) {
    for (let tries = 0; tries < 6; tries++) {
        await d.wait(0.6);
        const nodes = await d.nodes();
        if (!nodes.some((n) => /Dialog$/.test(n.name))) return true;
        let tapped = false;
        for (const way of ["SaveButton", "CloseButton", "SelectButton", "Close", "CancelButton"])
            if ((tapped = await d.tap(way, 0.1))) break;
        if (!tapped) tapped = await d.tap("Select", 0.1);
        if (!tapped) return false;
    }
    return false;
}

// Taps the first of `ways` (node names) that shows within `within` seconds; which, or none.
async function tapFirst(d, ways, within) {
    for (const way of ways) if (await d.tap(way, within)) return way;
    return undefined;
}

// Back to the home list from anywhere (a match, its pause or result, a game's home, a dialog), by the ways out
// that show, as a player would. What the home offers by itself on a visit (the daily spin) goes to `settle`, which
// takes its pictures, rather than being closed unseen.
async function home(d, settle) {
    const ways = ["QuitButton", "MenuButton", "CloseButton", "Close", "BackButton", "ContinueButton", "HomeButton"];
    for (let tries = 0; tries < 10; tries++) {
        const { scene } = await d.ask({ do: "wait", seconds: 0.5 });
        const names = new Set((await d.nodes()).map((n) => n.name));
        if (scene === "HomeScene" && settle && names.has("DailySpinDialog")) {
            await settle();
            continue;
        }
        if (scene === "HomeScene" && !names.has("GameHomeScreen") && ![...names].some((n) => /Dialog$/.test(n))) return true;
        if (names.has("PauseButton") && !names.has("QuitButton")) {
            await d.tap("PauseButton", 0.5);
            continue;
        }
        // A dialog's own way out before the screen's under it; a way that changed nothing goes to the end of the line.
        const way = await tapFirst(d, ways, 0.2);
        await d.wait(1);
        const after = new Set((await d.nodes()).map((n) => n.name));
        if (way && [...after].join() === [...names].join()) ways.push(...ways.splice(ways.indexOf(way), 1));
    }
    return false;
}

// A match from its start: in play, and for its first mode pause, game over, the reward.
async function playMode(d, game, mode, shoot, miss, first) {
    const area = `play:${game.id}`;
    const answer = await d.ask({ do: "start", game: game.id, mode, difficulty: "Easy" });
    if (!answer.ok) return miss(area, `${mode}: ${answer.error}`);
    await d.wait(1.2);
    if (mode === "Leagues" && (await d.until("node", "LeaguesPreGameDialog", 5))) {
        await d.wait(0.8);
        await shoot(area, "leagues: before the match");
        for (const way of ["PlayButton", "StartButton", "ContinueButton"]) if (await d.tap(way, 0.3)) break;
    }
    // A game's own explainer, where it has one (in leagues it follows the pre-match dialog's fade).
    if (await d.until("node", "StartButton", mode === "Leagues" ? 4 : 1.5)) {
        await d.wait(0.8); // its fade
        await shoot(area, `${mode}: explainer`);
        await d.tap("StartButton");
    }
    await d.wait(3.5);
    await shoot(area, `${mode}: in play`);
    if (!first) return;
    if (await d.tap("PauseButton", 2)) {
        await d.wait(0.6);
        await shoot(area, "pause");
        await d.tap("ResumeButton", 2);
    } else miss(area, "no pause button");
    // Random fingers end a match of most games. Where the pieces go only to the squares their marks show (chess),
    // they seldom make a legal move at all (one in a minute or two): there a short while of them is followed by a
    // player who moves by the marks.
    // Where a shot takes a drag that random fingers seldom make (pool's power control, golf's aim circle along the
    // course's bends), the same short while is followed by a player who makes it, aided by the driver.
    const byMarks = (await d.nodes()).some((n) => n.name === "Piece");
    const aided = AIDED[game.id];
    const ended = await d.ask({ do: "monkey", seconds: byMarks || aided ? 20 : 150, fingers: 4, spare: ["PauseButton"], until: "GAME_COMPLETED" });
    if (!ended.met && !byMarks && !aided) return miss(area, `${mode}: no end within 150 s of random fingers`);
    if (!ended.met && byMarks && !(await playByTheMarks(d, 900))) return miss(area, `${mode}: no end within 900 s of moves by the marks`);
    if (!ended.met && aided && !(await playByAid(d, aided, 900))) return miss(area, `${mode}: no end within 900 s of aided shots`);
    await d.wait(0.8);
    await shoot(area, "the winner");
    await d.wait(3);
    await shoot(area, "game over");
    await d.wait(3);
    await shoot(area, "game over, later");
}

// Plays the side to move as a player who knows only what the board shows: lifts one of its pieces (those that take a
// finger), looks at the marks of where it may go, and drops it on one of them, or back where it stood where none
// shows; the other side's turn is waited out. Its picks come from a fixed seed, so every run plays the same match.
// Whether the match ended within `within` seconds.
async function playByTheMarks(d, within) {
    let seed = 7;
    const pick = (count) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return Math.floor((seed / 2147483648) * count);
    };
    const touch = (phase, [x, y]) => d.ask({ do: "touch", finger: 0, phase, x, y });
    const ended = async () => (await d.ask({ do: "events" })).events?.some((e) => e.name === "GAME_COMPLETED");
    await d.ask({ do: "events" });
    const { time: start } = await d.wait(0.1);
    for (let now = start; now < start + within; ) {
        if (await ended()) return true;
        const pieces = (await d.nodes()).filter((n) => n.tappable && n.name === "Piece");
        let moved = false;
        while (pieces.length && !moved) {
            const from = centre(pieces.splice(pick(pieces.length), 1)[0]);
            await touch("down", from);
            await d.wait(2 / 60);
            const marks = (await d.nodes()).filter((n) => n.name === "TargetCircle");
            moved = marks.length > 0;
            const to = moved ? centre(marks[pick(marks.length)]) : from;
            for (let i = 1; moved && i <= 8; i++) {
                await touch("move", [from[0] + ((to[0] - from[0]) * i) / 8, from[1] + ((to[1] - from[1]) * i) / 8]);
                await d.wait(1 / 60);
            }
            await touch("up", to);
            await d.wait(moved ? 0.6 : 1 / 60);
        }
        now = (await d.wait(moved ? 0 : 0.5)).time;
    }
    return ended();
}

// The driver's aid for the games whose shots random fingers seldom make: the request that answers a shot's drag.
const AIDED = { POOL: "pool-pull", GOLF: "golf-aim" };

// Plays the player on turn by the drags that the driver's aid `request` answers (pool: the power control drawn back
// to the full, along the aim the cue shows; golf: the course's route), whatever a dialog or a pause left showing
// being answered as it stands; the other side's turn is waited out. Whether the match ended within `within` seconds.
async function playByAid(d, request, within) {
    const touch = (phase, [x, y]) => d.ask({ do: "touch", finger: 0, phase, x: Math.round(x), y: Math.round(y) });
    const ended = async () => (await d.ask({ do: "events" })).events?.some((e) => e.name === "GAME_COMPLETED");
    await d.ask({ do: "events" });
    const { time: start } = await d.wait(0.1);
    for (let now = start; now < start + within; ) {
        if (await ended()) return true;
        await d.tap("ResumeButton", 0);
        const aim = await d.ask({ do: request });
        if (aim.ready) {
            await touch("down", aim.from);
            await d.wait(1 / 60);
            for (let i = 1; i <= 10; i++) {
                await touch("move", [aim.from[0] + ((aim.to[0] - aim.from[0]) * i) / 10, aim.from[1] + ((aim.to[1] - aim.from[1]) * i) / 10]);
                await d.wait(1 / 60);
            }
            await d.wait(12 / 60);
            await touch("up", aim.to);
        }
        now = (await d.wait(0.5)).time;
    }
    return ended();
}

// Runs frames until none of `names` shows (at most `within` seconds); whether they went.
async function untilGone(d, names, within = 10) {
    for (let t = 0; t < within; t += 0.25) {
        const shown = new Set((await d.nodes()).map((n) => n.name));
        if (!names.some((n) => shown.has(n))) return true;
        await d.wait(0.25);
    }
    return false;
}

async function leagues(d, { shoot, miss, width, height, settle }) {
    const area = "leagues";
    await home(d, settle);
    if (!(await d.tap("LeaguesTabButton", 2))) return miss(area, "no Leagues tab");
    await d.wait(1);
    await listAtRest(d, width, height);
    // The first game on the tab that is open to play (a locked one asks to be unlocked first).
    let title;
    for (const candidate of (await wholeTiles(d, width, height)).keys()) {
        const opened = await openTile(d, candidate, ["PlayButton", "UnlockGameDialog"], width, height);
        if (opened === "PlayButton") {
            title = candidate;
            break;
        }
        // The unlock's own way out is its back button; the next tile is tapped only once it has gone, or that tile
        // would seem to open it too.
        if (opened === "UnlockGameDialog") await tapFirst(d, ["BackButton", "CloseButton"], 1);
        if (!(await untilGone(d, ["UnlockGameDialog"], 3))) return miss(area, `${candidate}: its unlock did not close`);
    }
    if (!title) return miss(area, "no open game on the Leagues tab");
    await d.wait(1);
    await shoot(area, "a game's home in leagues");
    await d.tap("PlayButton");
    // What Play may ask first (slides, a choice), answered as it stands, until the match's scene opens.
    for (let tries = 0; tries < 6 && (await d.wait(0.5)).scene === "HomeScene"; tries++)
        for (const way of ["PlayButton", "StartButton", "SelectButton", "SaveButton", "CloseButton"]) if (await d.tap(way, 0.2)) break;
    if (await d.until("node", "LeaguesPreGameDialog", 5)) {
        await d.wait(0.8);
        await shoot(area, "before the match: the draw of the opponent");
        if (!(await untilGone(d, ["LeaguesPreGameDialog"], 8))) miss(area, "the opponent's draw never ended");
    } else miss(area, `${title}: no opponent's draw`);
    if (await d.until("node", "StartButton", 1.5)) await d.tap("StartButton");
    await d.wait(3);
    await shoot(area, "in play");
    const ended = await d.ask({ do: "monkey", seconds: 150, fingers: 2, spare: ["PauseButton"], until: "GAME_COMPLETED" });
    if (!ended.met) return miss(area, `${title}: no end within 150 s of random fingers`);
    if (!(await d.until("node", "LeaguesGameOverDialog", 6))) return miss(area, "no leagues result");
    await d.wait(0.6);
    await shoot(area, "the result");
    if (await d.until("node", "LeagueScreen", 3)) {
        await d.wait(1);
        await shoot(area, "the result: the climb");
    }
    if (!(await d.until("node", "BackButton", 30))) return miss(area, "the result never offered its buttons");
    await d.wait(0.6);
    await shoot(area, "the result, at its end");
    // Home: the game's home opens again, now with the league panel.
    await d.tap("BackButton");
    if (!(await d.until("node", "LeaguesScreenButton", 6))) return miss(area, "no league panel on the game's home after a match");
    await d.wait(1);
    await shoot(area, "a game's home in leagues, after a match");
    await d.tap("LeaguesScreenButton");
    if (!(await d.until("node", "LeagueScreen", 3))) return miss(area, "the panel did not open the table");
    await d.wait(1);
    await shoot(area, "the league");
    // Pulled down from inside the table itself, as a thumb would, until it shows its head.
    const table = (await d.nodes()).find((n) => n.path.endsWith("LeagueScreen/Safe/Card/List"));
    if (!table) return miss(area, "no table inside the league screen");
    const [x, y, , h] = table.rect;
    for (let i = 0; i < 8; i++) await d.drag([x + table.rect[2] / 2, y + h * 0.1], [x + table.rect[2] / 2, y + h * 0.9], 6);
    await d.wait(1);
    await shoot(area, "the league, at its head");
    await home(d, settle);
}

// A game's home from its tile on the list: its unlock where it is locked, the home, each option's dialog and the
// slides (whose Play starts a match, as it does for a player). "locked" when the unlock asked for more coins.
async function visitGameHome(d, { area, title, shoot, miss, width, height }) {
    let opened = await openTile(d, title, ["PlayButton", "UnlockGameDialog"], width, height);
    if (opened === "missing") return miss(area, "its tile was not found on the home list");
    if (opened === "UnlockGameDialog") {
        await d.wait(0.6);
        await shoot(area, "unlock");
        await d.tap("UnlockButton", 1);
        if ((await untilAny(d, ["NotEnoughCoinsDialog"], 1.5)) === "NotEnoughCoinsDialog") {
            await d.wait(0.6);
            await shoot(area, "unlock: not enough coins");
            return "locked";
        }
        // Unlocked, the tile opens the game's home as any other.
        await untilGone(d, ["UnlockGameDialog"], 3);
        opened = await openTile(d, title, ["PlayButton"], width, height);
    }
    if (opened !== "PlayButton") return miss(area, "its tile did not open its home");
    await d.wait(1.2);
    await shoot(area, "game home");
    const optionAt = async (i) => (await d.nodes()).filter((n) => n.path.endsWith("/CustomizationButton/Face"))[i];
    for (let i = 0; i < 6; i++) {
        const option = await optionAt(i);
        if (!option) break;
        await d.tapAt(...centre(option));
        await d.wait(1);
        await shoot(area, `option ${i + 1}`);
        await closeDialogs(d);
    }
    if (await d.tap("HowToPlayButton", 1)) {
        for (let slide = 1; slide <= 6; slide++) {
            await d.wait(1.2);
            await shoot(area, `slide ${slide}`);
            if (!(await d.tap("NextButton", 0.5))) break;
        }
        await d.tap("PlayButton", 0.5);
        await d.wait(2);
    }
}

// The homes of the games a new player could not unlock, visited by a player who has saved up for them.
async function withCoins(d, lockedOut, { shoot, miss, width, height }) {
    if (!(await d.until("scene", "HomeScene", 30))) throw new Error("the home scene never showed");
    if (await d.tap("TwoPlayerButton", 3)) await d.wait(1.2);
    // The first visit's pointer at the first row, answered as a player would: the game it points at, and back.
    if (await d.tap("OnboardingFocusFrame", 4)) await home(d);
    const seen = new Set();
    const settle = () => settleHome(d, () => {}, seen);
    for (const { area, title } of lockedOut) {
        await home(d, settle);
        if ((await visitGameHome(d, { area, title, shoot, miss, width, height })) === "locked") miss(area, "still locked with 20000 coins");
    }
}

// A later launch: the loading, the question of the process's first visit, then what the home offers by itself.
async function nextDay(d, { shoot, miss }) {
    const { value: finished } = await d.ask({ do: "get", key: "TOTAL_GAMES_COMPLETED" });
    if (!(finished >= 3)) await d.ask({ do: "set", key: "TOTAL_GAMES_COMPLETED", value: 3 });
    if (!(await d.until("scene", "HomeScene", 30))) throw new Error("the home scene never showed");
    if (await d.tap("TwoPlayerButton", 3)) await d.wait(1.2);
    else miss("next-day", "no mode question on a new launch");
    if (!(await untilAny(d, ["DailySpinDialog"], 4))) return miss("daily-spin", "the wheel was not offered");
    await shoot("next-day", "the home, the next day");
    await settleHome(d, shoot, new Set(), miss);
}

// The tour: the same steps at every aspect ratio. `shoot(area, caption)` takes one picture; `miss(area, what)` notes
// a moment that could not be reached.
// `lockedOut` gathers the games whose unlock a new player cannot pay for yet: their homes are visited later.
async function tour(d, { shoot, miss, wants, width, height, lockedOut }) {
    const seen = new Set();
    const settle = () => settleHome(d, shoot, seen, miss);
    // First launch: the loading scene, the first visit's question, the pointer at the first row.
    await d.wait(0.3);
    await shoot("first-launch", "loading");
    await d.wait(0.7);
    await shoot("first-launch", "loading, later");
    if (!(await d.until("scene", "HomeScene", 30))) throw new Error("the home scene never showed");
    await d.wait(1.5);
    await shoot("first-launch", "how do you want to play?");
    if (await d.tap("MoreButton", 2)) {
        await d.wait(0.8);
        await shoot("first-launch", "more ways to play");
    }
    if (!(await d.tap("TwoPlayerButton", 3))) miss("first-launch", "no two-player choice");
    await d.wait(1.2);
    await shoot("first-launch", "onboarding: the first row");
    await d.wait(3);
    await shoot("first-launch", "onboarding: the pointer and its bubble");
    if (await d.tap("OnboardingFocusFrame", 1)) {
        await d.wait(1.2);
        await shoot("first-launch", "onboarding: the game it opened");
        await d.tap("BackButton", 2);
        await d.wait(1.2);
    }
    await settle();

    // Every tab of the home, at its top and scrolled down.
    const tabs = (await d.nodes()).filter((n) => /TabButton$/.test(n.name)).map((n) => n.name);
    for (const tab of [...new Set(tabs)]) {
        await d.tap(tab);
        await d.wait(1.2);
        await settle();
        await shoot("home", `${tab.replace(/TabButton$/, "")} tab`);
        await d.drag([width / 2, height * 0.75], [width / 2, height * 0.3]);
        await shoot("home", `${tab.replace(/TabButton$/, "")} tab, scrolled`);
    }
    if (tabs.includes("TwoPlayersTabButton")) await d.tap("TwoPlayersTabButton");
    await d.wait(1);

    // The home's bars and what they open.
    for (const [button, area, caption, then] of [
        ["SettingsButton", "meta", "settings", null],
        ["CoinsBarLabel", "store", "the store", "scroll"],
        ["AvatarButton", "store", "avatars", "machine"],
    ]) {
        if (!(await d.tap(button, 2))) {
            miss(area, `no ${button}`);
            continue;
        }
        await d.wait(1);
        await shoot(area, caption);
        if (then === "scroll") {
            await d.drag([width / 2, height * 0.75], [width / 2, height * 0.35]);
            await shoot(area, `${caption}, scrolled`);
        }
        if (then === "machine") {
            // A locked avatar, then the machine that rolls one.
            const locked = (await d.nodes()).filter((n) => n.tappable && /Locked|Lock/.test(n.path));
            if (locked.length) {
                await d.tapAt(...centre(locked[0]));
                await d.wait(0.6);
                await shoot(area, "a locked avatar");
            }
            if (await d.tap("GetButton", 1)) {
                await d.wait(1);
                await shoot("item-machine", "the machine");
                // A new player has too few coins for a roll: the machine says so and offers more.
                if (await d.tap("GetButton", 1)) {
                    await d.wait(1.2);
                    if (await d.has("NotEnoughCoinsDialog")) {
                        await shoot("item-machine", "not enough coins");
                        await d.tap("BackButton", 1);
                    } else {
                        await shoot("item-machine", "rolling");
                        if (await d.until("node", "ClaimButton", 8)) {
                            await d.wait(0.5);
                            await shoot("item-machine", "the prize");
                            await d.tap("ClaimButton");
                        }
                    }
                }
                await d.wait(0.6);
                await d.tap("CloseButton", 1);
            } else miss("item-machine", "no Get button under the avatars");
            await d.tap("SaveButton", 1);
        }
        for (const way of ["CloseButton", "BackButton", "SaveButton"]) if (await d.tap(way, 0.5)) break;
        await d.wait(1);
        await settle();
    }

    // Every game: its home, slides, options and skins from the list, then each mode in play.
    const { games = [] } = await d.ask({ do: "games" });
    // The titles of the list's tiles, gathered by scrolling it once.
    const titles = new Set();
    for (let scroll = 0; scroll < 16; scroll++) {
        for (const n of await d.nodes()) if (n.name === "Title" && n.text) titles.add(n.text);
        await d.drag([width / 2, height * 0.72], [width / 2, height * 0.45]);
    }
    for (const game of games) {
        if (!wants(`game-home:${game.id}`) && !wants(`play:${game.id}`)) continue;
        const area = `game-home:${game.id}`;
        // Its title as the list shows it, or made from its id where the tile stands beyond a row's right edge.
        const fromId = game.id.toLowerCase().replace(/(^|_)([a-z])/g, (_, gap, c) => (gap ? " " : "") + c.toUpperCase());
        const title = [...titles].find((t) => t.toUpperCase().replace(/[^A-Z]/g, "") === game.id.replace(/_/g, "")) ?? fromId;
        await home(d, settle);
        if ((await visitGameHome(d, { area, title, shoot, miss, width, height })) === "locked") lockedOut.push({ area, title });
        await home(d, settle);
        await settle();
        // Pause, the end and the result in one mode: against the bot where there is one (random fingers alone may
        // never end a board game between two people), otherwise the first.
        const whole = game.modes.includes("StandardBot") ? "StandardBot" : game.modes[0];
        for (const mode of game.modes) {
            await playMode(d, game, mode, shoot, miss, mode === whole);
            await home(d, settle);
            await d.wait(1);
            await settle();
        }
    }

    // Leagues: a game's home in the Leagues tab, a ranked match from its Play (the opponent's draw, the result and,
    // after a win or draw, the climb), then the table from the game's home, at the user's row and at its head.
    if (wants("leagues")) await leagues(d, { shoot, miss, width, height, settle });

    // The tournament: its entry, the players, its board.
    await home(d, settle);
    await d.tap("TwoPlayersTabButton", 1);
    await d.wait(1);
    const entry = await openTile(d, "Tournament", ["StartButton"], width, height);
    if (entry === "missing") return miss("tournament", "its tile was not found");
    if (!entry) return miss("tournament", "its tile did not open the entry");
    await d.wait(1.2);
    await shoot("tournament", "entry");
    await d.tap("StartButton");
    await d.wait(0.6);
    await shoot("tournament", "how many players");
    if (await d.tap("TwoPlayersButton", 1)) {
        await d.wait(3);
        await shoot("tournament", "the board");
        if (await d.tap("NextGameButton", 10)) {
            await d.wait(1);
            await shoot("tournament", "the next game rolls");
        }
    }
}

// Lays out one area's sheet: a cell per moment, its aspect ratios side by side, captions below. Every screen is drawn
// at one scale (a 1920-pixel height becomes `perScreen` pixels), so a thing the same size on two screens is the same
// size on the sheet: a tall screen shows as a taller picture, not as a smaller copy of the same one.
function sheet(area, cells, aspects, fontFiles) {
    const perScreen = 560, gap = 16, pad = 40, captionHeight = 66, perRow = 3;
    const scale = perScreen / 1920;
    const widthOf = (aspect) => Math.round(ASPECTS[aspect][0] * scale);
    const heightOf = (aspect) => Math.round(ASPECTS[aspect][1] * scale);
    const thumbHeight = Math.max(...aspects.map(heightOf));
    const cellWidth = aspects.reduce((w, a) => w + widthOf(a) + gap, -gap);
    const columns = Math.min(perRow, cells.length);
    const rows = Math.ceil(cells.length / columns);
    const W = Math.max(900, pad * 2 + columns * cellWidth + (columns - 1) * pad);
    const H = pad * 2 + 70 + rows * (thumbHeight + captionHeight + pad);
    const esc = (t) => String(t).replace(/&/g, "&amp;").replace(/</g, "&lt;");
    let body = `<rect width="${W}" height="${H}" fill="#1E2233"/>`;
    body += `<text x="${pad}" y="${pad + 36}" font-family="Nunito" font-weight="800" font-size="40" fill="#FFFFFF">${esc(area)}</text>`;
    cells.forEach((cell, i) => {
        const x0 = pad + (i % columns) * (cellWidth + pad);
        const y0 = pad + 70 + Math.floor(i / columns) * (thumbHeight + captionHeight + pad);
        let x = x0;
        for (const aspect of aspects) {
            const w = widthOf(aspect), h = heightOf(aspect);
            const file = cell.files[aspect];
            if (file)
                body += `<image x="${x}" y="${y0}" width="${w}" height="${h}" preserveAspectRatio="none" href="data:image/png;base64,${fs.readFileSync(file).toString("base64")}"/>`;
            else body += `<rect x="${x}" y="${y0}" width="${w}" height="${h}" fill="#3A3F55"/><text x="${x + w / 2}" y="${y0 + h / 2}" text-anchor="middle" font-family="Nunito" font-size="22" fill="#C8CCE0">not reached</text>`;
            body += `<text x="${x}" y="${y0 + h + 20}" font-family="Nunito" font-size="16" fill="#8E94B0">${aspect}</text>`;
            x += w + gap;
        }
        // Smaller type for a caption longer than its cell is wide (about half an em a letter).
        const size = Math.max(12, Math.min(24, cellWidth / (0.55 * cell.caption.length)));
        body += `<text x="${x0}" y="${y0 + thumbHeight + 50}" font-family="Nunito" font-weight="700" font-size="${size.toFixed(1)}" fill="#FFFFFF">${esc(cell.caption)}</text>`;
    });
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">${body}</svg>`;
    return new Resvg(svg, { font: { fontFiles, loadSystemFonts: false, defaultFontFamily: "Nunito" } }).render().asPng();
}

async function main() {
    const args = parseArgs(process.argv.slice(2));
    if (!fs.existsSync(args.drive)) {
        console.error(`contact-sheets: no driver at ${args.drive} (cmake --build --preset release --target duomino-drive)`);
        process.exit(2);
    }
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "contact-sheets-"));
    const wants = (area) => !args.only || args.only.some((a) => area === a || area.startsWith(a + ":"));
    // area -> caption -> aspect -> file, in the order first taken.
    const areas = new Map();
    const misses = [];
    for (const aspect of args.aspects) {
        const [width, height] = ASPECTS[aspect];
        const data = fs.mkdtempSync(path.join(work, "data-"));
        let d = new Drive(args.drive, ["--data", data, "--seed", "7", "--size", `${width}x${height}`, "--now", "2026-01-15T14:20:00"]);
        let count = 0;
        const shoot = async (area, caption) => {
            if (!wants(area)) return;
            const file = path.join(work, `${aspect.replace(":", "x")}-${String(++count).padStart(3, "0")}.png`);
            const answer = await d.ask({ do: "shot", file });
            if (!answer.ok) return miss(area, `${caption}: ${answer.error}`);
            if (!areas.has(area)) areas.set(area, new Map());
            const captions = areas.get(area);
            if (!captions.has(caption)) captions.set(caption, {});
            captions.get(caption)[aspect] = file;
        };
        const miss = (area, what) => {
            if (wants(area)) misses.push(`${aspect} ${area}: ${what}`);
        };
        const lockedOut = [];
        try {
            await tour(d, { shoot, miss, wants, width, height, lockedOut });
        } catch (error) {
            misses.push(`${aspect}: the tour stopped: ${error.message}`);
        }
        await d.close();
        // The next day, the app opened again on the same data: the wheel (which waits for a few finished games).
        if (wants("next-day") || wants("daily-spin")) {
            d = new Drive(args.drive, ["--data", data, "--seed", "7", "--size", `${width}x${height}`, "--now", "2026-01-16T09:05:00"]);
            try {
                await nextDay(d, { shoot, miss });
            } catch (error) {
                misses.push(`${aspect}: the next day stopped: ${error.message}`);
            }
            await d.close();
        }
        if (lockedOut.length) {
            d = new Drive(args.drive, ["--data", fs.mkdtempSync(path.join(work, "data-")), "--seed", "7", "--size", `${width}x${height}`, "--now", "2026-01-15T14:20:00"]);
            await d.ask({ do: "set", key: "COINS", value: 20000 });
            try {
                await withCoins(d, lockedOut, { shoot, miss, width, height });
            } catch (error) {
                misses.push(`${aspect}: the visit with coins stopped: ${error.message}`);
            }
            await d.close();
        }
        console.log(`contact-sheets: ${aspect}: ${count} pictures`);
    }
    const fonts = path.join(root, "tools/assets/node_modules/@expo-google-fonts/nunito");
    const fontFiles = fs.readdirSync(fonts, { recursive: true }).filter((f) => /Nunito_(400Regular|700Bold|800ExtraBold)\.ttf$/.test(f)).map((f) => path.join(fonts, f));
    fs.mkdirSync(args.out, { recursive: true });
    for (const [area, captions] of areas) {
        const cells = [...captions].map(([caption, files]) => ({ caption, files }));
        const file = path.join(args.out, `${area.replace(/[^A-Za-z0-9-]+/g, "-")}.png`);
        fs.writeFileSync(file, sheet(area, cells, args.aspects, fontFiles));
        if (args.frames) {
            const folder = path.join(args.out, "frames", area.replace(/[^A-Za-z0-9-]+/g, "-"));
            fs.rmSync(folder, { recursive: true, force: true });
            fs.mkdirSync(folder, { recursive: true });
            cells.forEach(({ caption, files }, i) => {
                for (const [aspect, from] of Object.entries(files)) {
                    const name = `${String(i + 1).padStart(2, "0")}-${caption.replace(/[^A-Za-z0-9]+/g, "-")}-${aspect.replace(":", "x")}.png`;
                    fs.copyFileSync(from, path.join(folder, name));
                }
            });
        }
        console.log(`contact-sheets: ${path.relative(process.cwd(), file)} (${cells.length} moments)`);
    }
    fs.rmSync(work, { recursive: true, force: true });
    if (misses.length) {
        console.log("contact-sheets: not reached:");
        for (const m of misses) console.log(`  ${m}`);
    }
}

await main();

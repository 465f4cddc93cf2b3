// Sound recipes to clips with SoX: mono 22.05 kHz WAV, in 4-bit IMA ADPCM where it keeps its error far enough below the
// clip, else 16-bit PCM (made at 44.1 kHz and brought down with SoX's
// band-limited rate change, so nothing aliases; half the bytes for the phone to download), faded at both ends so nothing clicks, brought to one
// common loudness and never clipped.
//
// A recipe is JSON:
//   { "parts": [ { "at": 0.0, "synth": ["0.1", "sine", "880"], "effects": ["gain", "-6"] }, ... ],
//     "effects": ["reverb", "20"],      (optional, on the mix of all parts)
//     "level": -2 }                     (optional, dB relative to the common loudness)
// Each part is `sox -n ... synth ARGS EFFECTS`, started `at` seconds in; parts are mixed at full level.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const RATE = 22050;
const SYNTH_RATE = 44100;
// Loudness is the peak of the 50 ms RMS window (how loud the clip's loudest moment is), so short and long clips sit
// level. The sample peak stays below CEILING whatever the recipe asks.
export const TARGET_DB = -16;
export const CEILING_DB = -1;
// The least distance (dB) between a clip and its ADPCM form's error for the clip to ship in ADPCM.
export const MIN_ADPCM_SNR_DB = 20;
const FADE_IN = 0.004;
const FADE_OUT = 0.015;

function sox(args) {
    const r = spawnSync("sox", args, { encoding: "utf8" });
    if (r.status !== 0) throw new Error(`sox failed: ${r.stderr.trim()}`);
    // Clipping anywhere in the chain is a fault in the recipe or here, never something to let through.
    if (/clipped/.test(r.stderr)) throw new Error(`sox clipped: ${r.stderr.trim()}`);
    return r.stdout;
}

function strings(list, where) {
    if (list === undefined) return [];
    if (!Array.isArray(list) || list.some((a) => typeof a !== "string" && typeof a !== "number"))
        throw new Error(`${where} must be a list of strings`);
    const args = list.map(String);
    // Arguments are effect names and numbers: an option or a file name would change what SoX does.
    for (const arg of args) if (arg.startsWith("-") && !/^-[\d.]/.test(arg)) throw new Error(`${where}: "${arg}" is an option`);
    return args;
}

function parseStats(text) {
    const field = (label) => {
        const m = new RegExp(`^${label}\\s+(-?[\\d.]+|-inf)`, "m").exec(text);
        if (!m) throw new Error(`sox stats gave no "${label}"`);
        return m[1] === "-inf" ? -Infinity : Number(m[1]);
    };
    return { peakDb: field("Pk lev dB"), rmsPeakDb: field("RMS Pk dB"), rmsDb: field("RMS lev dB") };
}

// Loudness figures of a clip file: { peakDb, rmsPeakDb } (SoX prints its stats to standard error).
export function stats(file) {
    const r = spawnSync("sox", [file, "-n", "stats"], { encoding: "utf8" });
    if (r.status !== 0) throw new Error(`sox stats ${file} failed: ${r.stderr}`);
    return parseStats(r.stderr);
}

// How far below the clip (dB, RMS) the ADPCM form's error is. The codec pads its last block, so the decoded form is cut
// to the clip's length first.
export function adpcmSnrDb(pcm, adpcm, tmp) {
    const frames = sox(["--i", "-s", pcm]).trim();
    const decoded = path.join(tmp, "decoded.wav");
    sox(["-R", adpcm, "-D", "-e", "signed-integer", "-b", "16", decoded, "trim", "0", `${frames}s`]);
    const level = (args) => {
        const r = spawnSync("sox", [...args, "-n", "stats"], { encoding: "utf8" });
        if (r.status !== 0) throw new Error(`sox stats failed: ${r.stderr}`);
        return parseStats(r.stderr).rmsDb;
    };
    return level(["-R", pcm]) - level(["-R", "-m", "-v", "1", pcm, "-v", "-1", decoded]);
}

// Renders `recipe` (parsed JSON) to a WAV file at `out`. `where` names the recipe in errors.
export function renderRecipe(recipe, out, where) {
    if (!Array.isArray(recipe.parts) || !recipe.parts.length) throw new Error(`${where}: no parts`);
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "duomino-sound-"));
    try {
        const parts = recipe.parts.map((part, i) => {
            const file = path.join(tmp, `part${i}.wav`);
            const at = Number(part.at ?? 0);
            if (!(at >= 0)) throw new Error(`${where}: part ${i} starts at ${part.at}`);
            const synth = strings(part.synth, `${where}: part ${i} synth`);
            if (!synth.length) throw new Error(`${where}: part ${i} has no synth`);
            const effects = strings(part.effects, `${where}: part ${i} effects`);
            // Work in 32-bit float until the end, so no step clips.
            sox(["-R", "-n", "-r", String(SYNTH_RATE), "-c", "1", "-b", "32", "-e", "floating-point", file,
                 "synth", ...synth, "gain", "-6", ...effects, ...(at > 0 ? ["pad", String(at)] : [])]);
            return file;
        });
        const mixed = path.join(tmp, "mix.wav");
        if (parts.length === 1) fs.copyFileSync(parts[0], mixed);
        else sox(["-R", "-m", ...parts.flatMap((p) => ["-v", "0.5", p]), "-b", "32", "-e", "floating-point", mixed]);
        // SoX works in fixed point inside its effects, so headroom keeps a loud mix from clipping there; the level is
        // set at the end anyway. Then the recipe's own effects and no DC or rumble.
        const effected = path.join(tmp, "effected.wav");
        sox(["-R", mixed, "-b", "32", "-e", "floating-point", effected, "gain", "-12",
             ...strings(recipe.effects, `${where}: effects`), "highpass", "30"]);
        // The fades in a pass of their own: after an effect such as reverb SoX no longer knows where the end is.
        const shaped = path.join(tmp, "shaped.wav");
        // The rate change comes first, so the level below is measured on what is kept.
        sox(["-R", effected, "-b", "32", "-e", "floating-point", shaped, "rate", "-v", String(RATE), "fade", "h",
             String(FADE_IN), "-0", String(FADE_OUT)]);
        const { peakDb, rmsPeakDb } = stats(shaped);
        if (!Number.isFinite(peakDb)) throw new Error(`${where}: the recipe makes silence`);
        const level = Number(recipe.level ?? 0);
        const gain = Math.min(TARGET_DB + level - rmsPeakDb, CEILING_DB - peakDb);
        // -D: no dither, so the same recipe always gives the same bytes.
        const pcm = path.join(tmp, "pcm.wav");
        sox(["-R", shaped, "-D", "-r", String(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", pcm,
             "gain", gain.toFixed(3)]);
        // Shipped as IMA ADPCM, a quarter of the bytes: its error follows the signal's own level, so it stays under
        // the sound it rides on (about 27 dB below it on a struck bell, more on smooth tones). A clip whose error would
        // come closer than MIN_ADPCM_SNR_DB (hiss and harsh buzz, where the codec's step cannot keep up) stays PCM.
        const adpcm = path.join(tmp, "adpcm.wav");
        sox(["-R", pcm, "-D", "-e", "ima-adpcm", adpcm]);
        fs.copyFileSync(adpcmSnrDb(pcm, adpcm, tmp) >= MIN_ADPCM_SNR_DB ? adpcm : pcm, out);
    } finally {
        fs.rmSync(tmp, { recursive: true, force: true });
    }
}

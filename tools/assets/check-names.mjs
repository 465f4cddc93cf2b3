#!/usr/bin/env node
// Checks that every Sprite("..."), Sound("..."), Font("...") and Data("...") literal in the sources names something a set makes,
// so a typo fails a test instead of drawing nothing. Usage:
//   node check-names.mjs --src DIR MANIFEST=SCOPE...
// A literal in a file under SCOPE may come from that manifest; the shared set's scope is all of src/. Names built at
// run time are not seen here: the error they log at run time fails the flow tests instead.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const LOOKUP = /(?<![A-Za-z0-9_])(Sprite|Sound|Font|Data)\(\s*"((?:[^"\\]|\\.)*)"\s*\)/g;
const KIND = { Sprite: "sprites", Sound: "clips", Font: "fonts", Data: "data" };

function sourceFiles(dir) {
    const out = [];
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) out.push(...sourceFiles(full));
        else if (/\.(cpp|hpp|h|inl)$/.test(entry.name)) out.push(full);
    }
    return out.sort();
}

// Comments are blanked (keeping line numbers), so an example in a comment is not taken for a use.
function withoutComments(text) {
    return text.replace(/\/\*[\s\S]*?\*\/|\/\/[^\n]*|"(?:[^"\\\n]|\\.)*"/g, (m) =>
        m.startsWith("/") ? m.replace(/[^\n]/g, " ") : m);
}

export function check(srcDir, sets) {
    const loaded = sets.map(({ manifest, scope }) => {
        const json = JSON.parse(fs.readFileSync(manifest, "utf8"));
        return { name: json.set, scope: path.resolve(scope), json };
    });
    const problems = [];
    let uses = 0;
    for (const file of sourceFiles(srcDir)) {
        const text = withoutComments(fs.readFileSync(file, "utf8"));
        for (const m of text.matchAll(LOOKUP)) {
            uses++;
            const [, call, name] = m;
            const visible = loaded.filter((s) => file.startsWith(s.scope + path.sep));
            if (visible.some((s) => name in (s.json[KIND[call]] || {}))) continue;
            const line = text.slice(0, m.index).split("\n").length;
            const from = visible.map((s) => s.name).join(", ") || "no set";
            problems.push(`${path.relative(srcDir, file)}:${line}: ${call}("${name}") is in none of: ${from}`);
        }
    }
    // A game's set that reuses a shared name would hide the shared picture in that game only: a trap, so refuse it.
    const shared = loaded.filter((s) => s.scope === path.resolve(srcDir));
    for (const set of loaded.filter((s) => !shared.includes(s)))
        for (const kind of Object.values(KIND))
            for (const name of Object.keys(set.json[kind] || {}))
                for (const s of shared)
                    if (name in (s.json[kind] || {}))
                        problems.push(`set "${set.name}" has ${kind.slice(0, -1)} "${name}", which the "${s.name}" set has too`);
    return { problems, uses };
}

function main() {
    const argv = process.argv.slice(2);
    const at = argv.indexOf("--src");
    if (at < 0 || !argv[at + 1]) throw new Error("usage: check-names.mjs --src DIR MANIFEST=SCOPE...");
    const srcDir = path.resolve(argv[at + 1]);
    const sets = argv
        .filter((_, i) => i !== at && i !== at + 1)
        .map((pair) => {
            const eq = pair.lastIndexOf("=");
            if (eq < 0) throw new Error(`"${pair}" is not MANIFEST=SCOPE`);
            return { manifest: pair.slice(0, eq), scope: pair.slice(eq + 1) };
        });
    const { problems, uses } = check(srcDir, sets);
    for (const p of problems) console.log(p);
    console.log(`check-names: ${uses} name(s) used, ${problems.length} problem(s), ${sets.length} set(s)`);
    return problems.length ? 1 : 0;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
    try {
        process.exit(main());
    } catch (error) {
        console.error(`check-names: ${error.message}`);
        process.exit(2);
    }
}

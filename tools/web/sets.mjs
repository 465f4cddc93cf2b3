// The asset sets a build declares, as tools/web's scripts read them: the build writes one "name scope" line a set
// (scope: the source folder whose code may use the set's names), sorted by name.
import {existsSync, readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';

export function declaredSets(file) {
    return readFileSync(file, 'utf8')
        .split('\n')
        .filter(Boolean)
        .map((line) => {
            const at = line.indexOf(' ');
            if (at <= 0) throw new Error(`${file}: "${line}" is not "name scope"`);
            const name = line.slice(0, at);
            const scope = line.slice(at + 1);
            // A game's sets are scoped to its folder, src/App/Games/<Game>.
            const game = /\/src\/App\/Games\/([A-Za-z0-9]+)$/.exec(scope)?.[1] ?? null;
            return {name, scope, game};
        })
        .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

// Every file of a built set, as paths relative to its folder, skipping hidden files and folders (caches).
export function setFiles(dir) {
    if (!existsSync(path.join(dir, 'manifest.json'))) throw new Error(`${dir} is not a built asset set`);
    const out = [];
    const walk = (folder, relative) => {
        for (const name of readdirSync(folder).sort()) {
            if (name.startsWith('.')) continue;
            const full = path.join(folder, name);
            const rel = relative ? `${relative}/${name}` : name;
            if (statSync(full).isDirectory()) walk(full, rel);
            else out.push(rel);
        }
    };
    walk(dir, '');
    return out;
}

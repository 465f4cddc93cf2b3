// Headless Chromium for the phone site's checks and measures, with the network it needs on loopback only.
import {accessSync, constants} from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';

export function findChromium() {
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

export async function launch(extraArgs = []) {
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

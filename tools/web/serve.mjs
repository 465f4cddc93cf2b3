// A small static server for the phone build, on loopback. It sends the headers that make the page cross-origin
// isolated, without which browsers give no SharedArrayBuffer and so no threads.
//
//   node tools/web/serve.mjs [--port N] [DIR]      serves DIR (default build/web/site) until stopped
//
// serve() is also used by check.mjs; `isolated: false` serves the same files without those headers.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const Types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.css': 'text/css; charset=utf-8',
};

const Isolation = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
};

// The file a request names inside `root`, or null. Decoding happens once, and a path that would leave the root (by
// "..", an encoded slash or a NUL) names nothing.
export function resolveInside(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (decoded.includes('\0') || decoded.includes('\\')) return null;
    const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    if (file !== root && !file.startsWith(root + path.sep)) return null;
    return file;
}

export function serve({root, port = 0, isolated = true} = {}) {
    const base = path.resolve(root);
    const server = http.createServer(async (request, response) => {
        const headers = {'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff', ...(isolated ? Isolation : {})};
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {...headers, Allow: 'GET, HEAD'}).end();
            return;
        }
        let file = resolveInside(base, request.url || '/');
        try {
            if (file && (await stat(file)).isDirectory()) file = path.join(file, 'index.html');
            const info = file ? await stat(file) : null;
            if (!info || !info.isFile()) throw new Error('not a file');
            response.writeHead(200, {
                ...headers,
                'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
                'Content-Length': info.size,
            });
            if (request.method === 'HEAD') response.end();
            else createReadStream(file).pipe(response);
        } catch {
            response.writeHead(404, {...headers, 'Content-Type': 'text/plain; charset=utf-8'}).end('Not found\n');
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
        });
    });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
    const args = process.argv.slice(2);
    let port = 8080;
    let root = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/site');
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--port') port = Number(args[++i]);
        else if (args[i].startsWith('-')) {
            console.error(`serve: unknown option ${args[i]}`);
            process.exit(2);
        } else root = args[i];
    }
    if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error('serve: --port takes a number from 0 to 65535');
        process.exit(2);
    }
    const {url} = await serve({root, port});
    console.log(`serving ${path.resolve(root)} at ${url}`);
}

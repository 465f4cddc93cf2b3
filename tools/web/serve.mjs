// A small static server for the phone build. It sends the headers that make the page cross-origin isolated, without
// which browsers give no SharedArrayBuffer and so no threads, and the compressed copy of a file (NAME.br or NAME.gz,
// which pack-site.mjs writes beside it) to a browser that accepts it.
//
//   node tools/web/serve.mjs [--port N] [DIR]      serves DIR (default build/web/site) on loopback until stopped
//   node tools/web/serve.mjs --lan --key K --cert C [--port N] [DIR]
//                                                  serves it over HTTPS on the local network, for a phone, and prints
//                                                  the address and its QR code (tools/phone does this)
//
// serve() is also used by check.mjs and first-visit.mjs; `isolated: false` serves the same files without those headers,
// `onSent(name, bytes)` hears every piece of a file's body as it goes out (name as asked for, bytes as sent), and
// `link: {bitsPerSecond, latencyMs}` sends every body through one slow link, as a phone's connection would.
import {createReadStream, readFileSync} from 'node:fs';
import {Transform} from 'node:stream';
import {stat} from 'node:fs/promises';
import http from 'node:http';
import https from 'node:https';
import {networkInterfaces} from 'node:os';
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

// The compressed copies a site may hold beside a file, best first: the file's name plus the suffix.
export const Encodings = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

// The encodings an Accept-Encoding header allows, by name: a name with q=0 is refused, "*" stands for every other.
export function acceptedEncodings(header) {
    const allowed = new Set();
    const refused = new Set();
    let any = false;
    for (const part of String(header || '').split(',')) {
        const [token, ...params] = part.trim().toLowerCase().split(';').map((item) => item.trim());
        if (!token) continue;
        const q = params.find((param) => param.startsWith('q='));
        const weight = q ? Number(q.slice(2)) : 1;
        const zero = !(weight > 0);
        if (token === '*') any = !zero;
        else (zero ? refused : allowed).add(token);
    }
    return (name) => allowed.has(name) || (any && !refused.has(name));
}

// A slow link that all bodies share: each piece leaves once the pieces before it, of any body, have had their time on
// the link, and each body starts after the link's latency.
function slowLink({bitsPerSecond, latencyMs = 0}) {
    let free = 0;
    return () => {
        let first = true;
        return new Transform({
            transform(chunk, encoding, done) {
                const now = performance.now();
                const start = Math.max(now + (first ? latencyMs : 0), free);
                first = false;
                free = start + (chunk.length * 8 * 1000) / bitsPerSecond;
                setTimeout(() => done(null, chunk), free - now);
            },
        });
    };
}

// The machine's first address on the local network, or null.
export function lanAddress() {
    for (const entries of Object.values(networkInterfaces())) {
        for (const entry of entries || []) {
            if (entry.family === 'IPv4' && !entry.internal) return entry.address;
        }
    }
    return null;
}

// `tls` ({key, cert}) serves HTTPS; `host` is loopback unless given.
export function serve({root, port = 0, isolated = true, tls = null, host = '127.0.0.1', onSent = null, link = null} = {}) {
    const base = path.resolve(root);
    const through = link ? slowLink(link) : null;
    const handler = async (request, response) => {
        const headers = {'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff', ...(isolated ? Isolation : {})};
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {...headers, Allow: 'GET, HEAD'}).end();
            return;
        }
        let file = resolveInside(base, request.url || '/');
        try {
            if (file && (await stat(file)).isDirectory()) file = path.join(file, 'index.html');
            let info = file ? await stat(file) : null;
            if (!info || !info.isFile()) throw new Error('not a file');
            const type = Types[path.extname(file)] || 'application/octet-stream';
            // The same bytes compressed, where the site has a copy that the browser accepts.
            const accepts = acceptedEncodings(request.headers['accept-encoding']);
            let sent = file;
            let encoding = null;
            for (const {name, suffix} of Encodings) {
                if (!accepts(name)) continue;
                const copy = await stat(file + suffix).catch(() => null);
                if (copy && copy.isFile()) {
                    [sent, info, encoding] = [file + suffix, copy, name];
                    break;
                }
            }
            // A validator, so that "no-cache" costs a revalidation rather than the file again: the program's script,
            // for one, is read again by every thread's worker.
            const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
            const known = String(request.headers['if-none-match'] || '').split(',').map((item) => item.trim());
            const common = {...headers, Vary: 'Accept-Encoding', ETag: tag};
            if (known.includes(tag) || known.includes('*')) {
                response.writeHead(304, common).end();
                return;
            }
            response.writeHead(200, {
                ...common,
                'Content-Type': type,
                'Content-Length': info.size,
                ...(encoding ? {'Content-Encoding': encoding} : {}),
            });
            if (request.method === 'HEAD') {
                response.end();
            } else {
                let body = createReadStream(sent);
                if (through) body = body.pipe(through());
                if (onSent) body.on('data', (chunk) => onSent(path.relative(base, file), chunk.length));
                body.pipe(response);
            }
        } catch {
            response.writeHead(404, {...headers, 'Content-Type': 'text/plain; charset=utf-8'}).end('Not found\n');
        }
    };
    const server = tls ? https.createServer(tls, handler) : http.createServer(handler);
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            const shown = host === '0.0.0.0' ? lanAddress() || '127.0.0.1' : host;
            resolve({server, url: `${tls ? 'https' : 'http'}://${shown}:${server.address().port}/`});
        });
    });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
    const args = process.argv.slice(2);
    let port = 8080;
    let root = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/site');
    let lan = false;
    let key = null;
    let cert = null;
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--port') port = Number(args[++i]);
        else if (args[i] === '--lan') lan = true;
        else if (args[i] === '--key') key = args[++i];
        else if (args[i] === '--cert') cert = args[++i];
        else if (args[i].startsWith('-')) {
            console.error(`serve: unknown option ${args[i]}`);
            process.exit(2);
        } else root = args[i];
    }
    if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error('serve: --port takes a number from 0 to 65535');
        process.exit(2);
    }
    if (lan && !(key && cert)) {
        console.error('serve: --lan needs --key and --cert (threads need HTTPS off loopback)');
        process.exit(2);
    }
    const tls = lan ? {key: readFileSync(key), cert: readFileSync(cert)} : null;
    const {url} = await serve({root, port, tls, host: lan ? '0.0.0.0' : '127.0.0.1'});
    console.log(`serving ${path.resolve(root)} at ${url}`);
    if (lan) {
        const {default: QRCode} = await import('qrcode');
        console.log(await QRCode.toString(url, {type: 'terminal', small: true}));
        console.log('Open it on a phone on the same network. The certificate is this machine\'s own: accept it once');
        console.log('in the browser\'s warning. Then "Add to Home screen" installs it. Ctrl-C stops the server.');
    }
}

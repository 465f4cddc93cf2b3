// The site's service worker. `Site` (written above this by tools/web/pack-site.mjs) names this version and its files.
// Installing caches the version's files under its own name; the page is then served from that cache only, so old and
// new files never mix. The large files (the program, its first assets and the games' sets) are the exception on a
// first visit: the page fetches them itself and they are kept as they arrive, so that they come over the network once
// and the first start waits for nothing else; an update, which installs while the old version still runs, caches
// them with the rest. A new version waits until every tab of the old one is closed, and takes over at the
// next launch. remote-config.json goes to the network first, the operator's newest values, and falls back to the last
// copy offline. Responses carry the headers that make the page cross-origin isolated (threads need it), for hosts
// that do not send them.
'use strict';

const CacheName = 'duomino-' + Site.version;
const Fresh = new Set(['remote-config.json', 'site.json']);
const Later = new Set(['duomino.wasm', 'duomino.data', 'content.pack']);
const Listed = new Set(Site.files.map((f) => f.path));

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CacheName);
        await cache.addAll(['./', ...Site.files.map((f) => f.path).filter((name) => !Later.has(name))]);
        const update = (await caches.keys()).some((name) => name.startsWith('duomino-') && name !== CacheName);
        if (update) await cache.addAll([...Later].filter((name) => Listed.has(name)));
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('duomino-') && name !== CacheName) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

function isolated(response) {
    if (!response || response.status === 0 || response.type === 'opaque') return response;
    const headers = new Headers(response.headers);
    // The body here is the file itself, whatever encoding it crossed the network in.
    headers.delete('Content-Encoding');
    headers.delete('Content-Length');
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    headers.set('Cross-Origin-Resource-Policy', 'same-origin');
    return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    const name = new URL(request.url).pathname.split('/').pop();
    event.respondWith((async () => {
        const cache = await caches.open(CacheName);
        if (Fresh.has(name)) {
            try {
                const response = await fetch(request, {cache: 'no-cache'});
                if (response.ok) await cache.put(request, response.clone());
                return isolated(response);
            } catch (e) {
                const kept = await cache.match(request, {ignoreSearch: true});
                return isolated(kept || new Response('', {status: 404}));
            }
        }
        const kept = await cache.match(request, {ignoreSearch: true});
        if (kept) return isolated(kept);
        const response = await fetch(request);
        // Kept while the page already reads it, not before: a large file is not held back until it is stored.
        if (response.ok && Listed.has(name)) event.waitUntil(cache.put(request, response.clone()).catch(() => {}));
        return isolated(response);
    })());
});

// Starts the game once the browser is known to have what it needs: WebGL 2 and threads (SharedArrayBuffer, which a
// browser gives only to a page that is cross-origin isolated). Without them the page says what is missing instead of
// failing halfway through loading.
//
// In order: the service worker (sw.js) is registered, which keeps the site for offline starts and makes the page
// isolated on hosts that do not send the headers themselves (one reload on the very first visit); the player's data
// is locked to this tab, so a second tab cannot overwrite it; the browser is asked to keep that data; the program
// and its first assets download with a progress bar, the program compiled as it arrives; remote-config.json is
// fetched from beside the page; and the program starts while the games' sets follow. Also keeps the browser's own
// gestures (long-press menu, selection, dragging, pinch) off the game, and shows a message if the program stops.
'use strict';

(function () {
    const page = document.body;

    function showProblem(text) {
        document.getElementById('problem-text').textContent = text;
        page.classList.add('problem');
        page.classList.remove('loading');
    }

    function setProgress(fraction) {
        const bar = document.getElementById('progress-bar');
        if (bar) bar.style.transform = 'scaleX(' + Math.max(0, Math.min(1, fraction)).toFixed(3) + ')';
    }

    function lacking() {
        const lacks = [];
        let gl = null;
        try {
            gl = document.createElement('canvas').getContext('webgl2');
        } catch (e) {
            gl = null;
        }
        if (gl) {
            const lose = gl.getExtension('WEBGL_lose_context');
            if (lose) lose.loseContext();
        } else {
            lacks.push('WebGL 2');
        }
        if (typeof SharedArrayBuffer !== 'function' || !self.crossOriginIsolated) lacks.push('threads (SharedArrayBuffer)');
        return lacks;
    }

    // Resolves once the page may go on: at once where the page is already cross-origin isolated (the host sends the
    // headers), the worker then installing beside the downloads; else once a service worker controls the page, or
    // at once where there is none to be had (no HTTPS, or a browser without them). On the first visit to a host
    // without the headers the page is not yet controlled, and so not isolated: it reloads once, under the worker.
    async function underServiceWorker() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
        try {
            const registered = navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready);
            if (navigator.serviceWorker.controller || self.crossOriginIsolated) {
                registered.catch((e) => console.warn('Duomino: no offline copy (' + e.message + ')'));
                return;
            }
            // A browser that refuses workers (some private modes) may never answer: go on without one.
            const noAnswer = new Promise((resolve) => setTimeout(() => resolve(false), 5000));
            if (!(await Promise.race([registered, noAnswer]))) return;
            if (!sessionStorage.getItem('duomino-reloaded')) {
                sessionStorage.setItem('duomino-reloaded', '1');
                await new Promise((resolve) => {
                    if (navigator.serviceWorker.controller) resolve();
                    navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true});
                    setTimeout(resolve, 3000);
                });
                location.reload();
                await new Promise(() => {}); // the reload takes over
            }
        } catch (e) {
            console.warn('Duomino: no offline copy (' + e.message + ')');
        }
    }

    // Holds the player's data for this tab for as long as it is open; false when another tab already has it.
    function lockTheData() {
        if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
        return new Promise((resolve) => {
            navigator.locks.request('duomino-player-data', {ifAvailable: true}, (lock) => {
                resolve(lock !== null);
                return lock ? new Promise(() => {}) : undefined; // held until the tab goes
            });
        });
    }

    // Asks the browser to keep the player's data when storage runs low rather than clear it with the rest of the
    // site's. Browsers answer by their own measure (an installed app, a site in steady use, one allowed to notify), so
    // a refusal holds only for now: the page asks at every start, again once the app is installed and once
    // notifications are allowed. The answer shows as <html data-storage="kept|best-effort">.
    function keepStorage() {
        if (!navigator.storage || !navigator.storage.persist) return;
        const ask = async () => {
            try {
                return (await navigator.storage.persisted()) || (await navigator.storage.persist());
            } catch (e) {
                return false;
            }
        };
        let told = null;
        const update = () => ask().then((kept) => {
            document.documentElement.dataset.storage = kept ? 'kept' : 'best-effort';
            if (kept === told) return;
            told = kept;
            console.info(kept ? 'Duomino: the browser keeps the saved data.'
                              : 'Duomino: the browser may clear the saved data when storage runs low.');
        });
        update();
        window.addEventListener('appinstalled', update);
        if (navigator.permissions && navigator.permissions.query) {
            navigator.permissions.query({name: 'notifications'}).then((status) => {
                status.addEventListener('change', () => {
                    if (status.state === 'granted') update();
                });
            }).catch(() => {});
        }
    }

    // A response's body, counting bytes into `onBytes` as they arrive (the bytes of the file, whatever the encoding
    // on the wire).
    function counted(response, onBytes) {
        if (!response.body || !response.body.pipeThrough || typeof TransformStream !== 'function') return null;
        return response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                onBytes(chunk.byteLength);
                controller.enqueue(chunk);
            },
        }));
    }

    async function fetched(url) {
        const response = await fetch(url);
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        return response;
    }

    // The whole body of `url`, counting bytes into `onBytes` as they arrive; `keep` is given a copy of the response.
    async function download(url, onBytes, keep) {
        const response = await fetched(url);
        keep(url, response);
        const stream = counted(response, onBytes);
        if (!stream) {
            const whole = await response.arrayBuffer();
            onBytes(whole.byteLength);
            return whole;
        }
        return new Response(stream).arrayBuffer();
    }

    // The program's code, compiled while it downloads: the browser compiles a WebAssembly stream as its bytes come.
    async function compileWhileDownloading(url, onBytes, keep) {
        const response = await fetched(url);
        keep(url, response);
        const stream = counted(response, onBytes);
        if (stream && WebAssembly.compileStreaming) {
            return WebAssembly.compileStreaming(new Response(stream, {headers: {'Content-Type': 'application/wasm'}}));
        }
        const whole = await response.arrayBuffer();
        onBytes(whole.byteLength);
        return WebAssembly.compile(whole);
    }

    async function remoteConfigText() {
        try {
            const response = await fetch('remote-config.json', {cache: 'no-cache'});
            if (!response.ok) return null;
            return await response.text();
        } catch (e) {
            return null;
        }
    }

    async function start() {
        await underServiceWorker();
        const lacks = lacking();
        if (lacks.length) {
            showProblem('Duomino needs a browser with WebGL 2 and threads. Here it lacks ' + lacks.join(' and ') +
                        '. An up-to-date browser on a phone or computer has them all; threads also need the page to ' +
                        'be served over HTTPS.');
            return;
        }
        if (!(await lockTheData())) {
            showProblem('Duomino is already open in another tab or window. Close this one and carry on there, so ' +
                        'that neither overwrites the other\'s progress.');
            return;
        }
        keepStorage();

        for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick']) {
            document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
        }

        let site = {files: []};
        try {
            site = await (await fetch('site.json', {cache: 'no-cache'})).json();
        } catch (e) {
            // Sizes unknown: the bar moves by what arrives against a guess.
        }
        const sizeOf = (name) => (site.files.find((file) => file.path === name) || {size: 0}).size;
        const total = sizeOf('duomino.wasm') + sizeOf('duomino.data') || 8e6;
        let received = 0;
        const onBytes = (count) => {
            received += count;
            setProgress(0.95 * received / total);
        };
        // A page that the service worker does not yet control (the first visit) keeps the large files in the
        // worker's cache itself as they arrive, for the next start offline; the worker's first install leaves them
        // to the page, so that they come over the network once.
        const controlled = 'serviceWorker' in navigator && navigator.serviceWorker.controller;
        const keep = (name, response) => {
            if (controlled || !site.version || !window.caches) return;
            const copy = response.clone();
            caches.open('duomino-' + site.version).then((cache) => cache.put(name, copy)).catch(() => {});
        };

        let compiled, data, remote;
        try {
            [compiled, data, remote] = await Promise.all([
                compileWhileDownloading('duomino.wasm', onBytes, keep), download('duomino.data', onBytes, keep),
                remoteConfigText(),
            ]);
        } catch (e) {
            showProblem('Duomino could not be downloaded (' + e.message + '). Check the connection and reload.');
            return;
        }

        // The games' sets: on their way once the program runs and shows its loading scene, so that they take nothing
        // from the first screen's share of a slow connection.
        let running;
        const contentPack = new Promise((resolve) => (running = resolve)).then(() => download('content.pack', () => {}, keep));
        contentPack.catch(() => {}); // host.js reports a failure
        window.Module = {
            canvas: document.getElementById('canvas'),
            contentPack: contentPack,
            // The compiled program, instantiated with the imports the program's script gives.
            instantiateWasm: (imports, receive) => {
                WebAssembly.instantiate(compiled, imports)
                    .then((instance) => receive(instance, compiled))
                    .catch((e) => showProblem('Duomino could not start (' + e.message + '). Reload the page.'));
                return {};
            },
            // Handed over once; the page keeps no second copy.
            getPreloadedPackage: () => {
                const preloaded = data;
                data = null;
                return preloaded;
            },
            remoteConfigText: remote,
            print: (text) => console.log(text),
            printErr: (text) => console.error(text),
            showProblem: showProblem,
            onStarted: () => {
                running();
                setProgress(1);
                page.classList.remove('loading');
            },
            onAbort: (what) => showProblem('Duomino stopped: ' + what + '. Reload the page to start again.'),
        };
        const script = document.createElement('script');
        script.src = 'duomino.js';
        script.onerror = () => showProblem('Duomino could not be loaded. Check the connection and reload the page.');
        page.appendChild(script);
    }

    start();
})();

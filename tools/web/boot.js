// Starts the game once the browser is known to have what it needs: WebGL 2 and threads (SharedArrayBuffer, which a
// browser gives only to a page that is cross-origin isolated). Without them the page says what is missing instead of
// failing halfway through loading.
//
// In order: the service worker (sw.js) is registered, which keeps the site for offline starts and makes the page
// isolated on hosts that do not send the headers themselves (one reload on the very first visit); the player's data
// is locked to this tab, so a second tab cannot overwrite it; the program and its assets download with a progress
// bar; remote-config.json is fetched from beside the page; and the program starts. Also keeps the browser's own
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

    // Resolves once a service worker controls the page, or at once where there is none to be had (no HTTPS, or a
    // browser without them). On the first visit the page is not yet controlled, and so not isolated on a host without
    // the headers: it reloads once, under the worker.
    async function underServiceWorker() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
        // A browser that refuses workers (some private modes) may never answer: go on without one.
        const noAnswer = new Promise((resolve) => setTimeout(() => resolve(false), 5000));
        try {
            const registered = navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready);
            if (navigator.serviceWorker.controller || !(await Promise.race([registered, noAnswer]))) return;
            if (!self.crossOriginIsolated && !sessionStorage.getItem('duomino-reloaded')) {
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

    // The whole body of `url`, counting bytes into `onBytes` as they arrive.
    async function download(url, onBytes) {
        const response = await fetch(url);
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        if (!response.body || !response.body.getReader) {
            const whole = await response.arrayBuffer();
            onBytes(whole.byteLength);
            return whole;
        }
        const reader = response.body.getReader();
        const parts = [];
        let length = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            parts.push(value);
            length += value.byteLength;
            onBytes(value.byteLength);
        }
        const whole = new Uint8Array(length);
        let at = 0;
        for (const part of parts) {
            whole.set(part, at);
            at += part.byteLength;
        }
        return whole.buffer;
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
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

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

        let wasm, data, remote;
        try {
            [wasm, data, remote] = await Promise.all([
                download('duomino.wasm', onBytes), download('duomino.data', onBytes), remoteConfigText(),
            ]);
        } catch (e) {
            showProblem('Duomino could not be downloaded (' + e.message + '). Check the connection and reload.');
            return;
        }

        // The games' sets: on their way while the program starts and shows its loading scene. A page that the service
        // worker does not yet control (the first visit) keeps them in the worker's cache itself, for the next start
        // offline.
        const controlled = 'serviceWorker' in navigator && navigator.serviceWorker.controller;
        const contentPack = download('content.pack', () => {});
        contentPack.then((buffer) => {
            if (controlled || !site.version || !window.caches) return;
            caches.open('duomino-' + site.version)
                .then((cache) => cache.put('content.pack', new Response(buffer.slice(0))))
                .catch(() => {});
        }, () => {}); // host.js reports a failure
        window.Module = {
            canvas: document.getElementById('canvas'),
            contentPack: contentPack,
            wasmBinary: wasm,
            getPreloadedPackage: () => data,
            remoteConfigText: remote,
            print: (text) => console.log(text),
            printErr: (text) => console.error(text),
            showProblem: showProblem,
            onStarted: () => {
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

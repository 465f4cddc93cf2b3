// Starts the game once the browser is known to have what it needs: WebGL 2, threads (SharedArrayBuffer, which a
// browser gives only to a page served cross-origin isolated), and WebAssembly tail calls (the engine's routines hand
// over from one coroutine to another with them). Without them the page says what is missing instead of failing
// halfway through loading. Also keeps the browser's own gestures (long-press menu, selection, dragging) off
// the game, and shows a message if the program stops.
'use strict';

(function () {
    function showProblem(text) {
        document.getElementById('problem-text').textContent = text;
        document.body.classList.add('problem');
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
        // The smallest module with a tail call: one function whose body is `return_call 0`.
        const tailCall = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
                                         0x0a, 6, 1, 4, 0, 0x12, 0, 0x0b]);
        if (typeof WebAssembly !== 'object' || !WebAssembly.validate(tailCall)) lacks.push('WebAssembly tail calls');
        return lacks;
    }

    const lacks = lacking();
    if (lacks.length) {
        showProblem('Duomino needs a browser with WebGL 2, threads and WebAssembly tail calls. Here it lacks ' +
                    lacks.join(' and ') + '. An up-to-date browser on a phone or computer has them all; threads ' +
                    'also need the page to be served over HTTPS, cross-origin isolated.');
        return;
    }

    for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
        document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
    }

    window.Module = {
        canvas: document.getElementById('canvas'),
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        showProblem: showProblem,
        onAbort: (what) => showProblem('Duomino stopped: ' + what + '. Reload the page to start again.'),
    };
    const script = document.createElement('script');
    script.src = 'duomino.js';
    script.onerror = () => showProblem('Duomino could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
})();

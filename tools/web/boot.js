// Starts the game once the browser is known to have what it needs: WebGL 2, threads (SharedArrayBuffer, which a
// browser gives only to a page served cross-origin isolated). Without them the page says what is missing instead of failing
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
        return lacks;
    }

    const lacks = lacking();
    if (lacks.length) {
        showProblem('Duomino needs a browser with WebGL 2 and threads. Here it lacks ' +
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

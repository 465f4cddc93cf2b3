// Put at the front of the test programs that the phone build runs under Node.js.
// - Node's fetch cannot read files, and the loader would take the program's file path for a URL to fetch while fetch
//   exists; without it the loader reads the file.
// - The tests read the process environment (DUOMINO_SOURCE_DIR and the like), which Emscripten does not pass on.
if (typeof process === 'object' && process.versions && process.versions.node) {
    globalThis.fetch = undefined;
    Module.preRun = [].concat(Module.preRun || [], () => {
        if (typeof ENV !== 'undefined') Object.assign(ENV, process.env);
    });
}

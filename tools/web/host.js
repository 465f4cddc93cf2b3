// Runs inside the program's script before it starts (linked with --pre-js). The player's data folder /data lives in
// the browser's storage (IndexedDB): it is read in before the program starts, and Module.persistSaves() hands the
// folder back after the program has written files. remote-config.json, fetched by boot.js, is put at the root.
// content.pack (the games' sets, see pack-content.mjs), which boot.js fetches meanwhile, is unpacked into /assets
// when it is in; the program waits for Module.contentInstalled behind its loading scene.
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
    Module.contentInstalled = false;
    function installContent(buffer) {
        const bytes = new Uint8Array(buffer);
        const indexLength = new DataView(buffer).getUint32(0, true);
        const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + indexLength)));
        let at = 4 + indexLength;
        for (const file of index) {
            if (typeof file.path !== 'string' || file.path.split('/').some((part) => part === '' || part === '.' ||
                                                                                     part === '..')) {
                throw new Error('content.pack names a bad path');
            }
            const where = '/assets/' + file.path;
            FS.mkdirTree(where.slice(0, where.lastIndexOf('/')));
            FS.writeFile(where, bytes.subarray(at, at + file.size));
            at += file.size;
        }
        Module.contentInstalled = true;
    }

    Module.preRun = [].concat(Module.preRun || []);
    Module.preRun.push(function () {
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        addRunDependency('player-data');
        FS.syncfs(true, function (error) {
            if (error) console.warn('Duomino: the saved data could not be read (' + error + ')');
            removeRunDependency('player-data');
        });
        if (typeof Module.remoteConfigText === 'string') FS.writeFile('/remote-config.json', Module.remoteConfigText);
        if (Module.contentPack) {
            Module.contentPack.then(function (buffer) {
                Module.contentPack = null; // the files are in /assets now; the pack itself can go
                installContent(buffer);
            }).catch(function (error) {
                Module.showProblem('Duomino could not be downloaded whole (' + error.message + '). Check the ' +
                                   'connection and reload.');
            });
        } else {
            Module.contentInstalled = true; // a page that brings every set itself
        }
    });

    // One hand-over at a time; calls during one are gathered into one more after it.
    let persisting = false;
    let again = false;
    Module.persistSaves = function () {
        if (persisting) {
            again = true;
            return;
        }
        persisting = true;
        FS.syncfs(false, function (error) {
            persisting = false;
            if (error) console.warn('Duomino: the data could not be saved in the browser (' + error + ')');
            if (again) {
                again = false;
                Module.persistSaves();
            }
        });
    };
}

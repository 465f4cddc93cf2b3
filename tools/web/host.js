// Runs inside the program's script before it starts (linked with --pre-js). The player's data folder /data lives in
// the browser's storage (IndexedDB): it is read in before the program starts, and Module.persistSaves() hands the
// folder back after the program has written files. remote-config.json, fetched by boot.js, is put at the root.
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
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

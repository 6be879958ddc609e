// Runs before the program starts: the player's data folder lives in the browser's IndexedDB.
// The program keeps its data under $XDG_DATA_HOME; that folder is mounted from IndexedDB and
// read back in full before main() runs, and the program copies it back after each write
// (engine/storage/data_folder_sync.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/persistent';
  ENV.XDG_DATA_HOME = folder;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('data-folder');
  FS.syncfs(true, function (error) {
    if (error) err('the saved data could not be read from the browser: ' + error);
    removeRunDependency('data-folder');
  });
});

// Runs before the program starts: ?settings=FILE overlays the settings with FILE, as the
// desktop's --settings FILE does, where FILE is fetched from beside the page (a developer's
// analytics or reachability server, say). The program then gets the path of its copy here; a
// file that cannot be fetched is missing there, and the program says so and stops.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var args = Module.arguments || [];
  var at = args.indexOf('--settings');
  if (at < 0 || at + 1 >= args.length) return;
  var name = args[at + 1];
  var copy = '/tmp/settings-overlay.json';
  args[at + 1] = copy;
  addRunDependency('settings-overlay');
  fetch(name, { cache: 'no-store' })
    .then(function (answer) {
      if (!answer.ok) throw new Error('status ' + answer.status);
      return answer.arrayBuffer();
    })
    .then(function (bytes) { FS.writeFile(copy, new Uint8Array(bytes)); })
    .catch(function (error) { err('the settings ' + name + ' could not be fetched: ' + error); })
    .finally(function () { removeRunDependency('settings-overlay'); });
});

// Runs before the game's main(): mounts the browser's IndexedDB at /persist and copies what an
// earlier visit saved into it, so the progress store finds its record as on a disk. Saves
// copy the folder back (Module.bhPersist, called after each record is in place); one copy runs
// at a time, and a save made meanwhile is copied once the running copy ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('bh-persist-load');
  FS.syncfs(true, function (err) {
    if (err) console.error('brimhollow: saved progress could not be read (' + err + ')');
    removeRunDependency('bh-persist-load');
  });
});

(function () {
  var running = false, again = false;
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('brimhollow: progress could not be saved (' + err + ')');
      running = false;
      if (again) copy();
      else if (Module.bhPersisted) Module.bhPersisted();
    });
  }
  Module.bhPersist = function () {
    if (running) again = true;
    else copy();
  };
})();

// Runs before the game starts: the game's words from the page's address, and the data folder
// kept in the browser's lasting storage (IndexedDB).
(function () {
  // Only these words of the address reach the game, each checked: ?seed=N, ?verbose, ?time-scale=X.
  var args = [];
  var query = new URLSearchParams(location.search);
  var seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push("--seed=" + seed);
  if (query.has("verbose")) args.push("--verbose");
  var scale = query.get("time-scale");
  if (scale !== null && /^[0-9]{1,2}(\.[0-9]{1,3})?$/.test(scale)) args.push("--time-scale=" + scale);
  Module.arguments = args;

  // The record and the volumes: read back from IndexedDB before the game starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("tg-data");
    FS.syncfs(true, function (err) {
      if (err) console.warn("tigers-goats: the saved record could not be read: " + err);
      removeRunDependency("tg-data");
    });
  });

  // After a save, the files are copied to IndexedDB, one copy at a time; a save that comes while
  // one is under way is copied right after it, so the last one always reaches the disk.
  var busy = false;
  var again = false;
  Module.tgPersistCount = 0;
  Module.tgPersistBusy = false;
  Module.tgPersist = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    Module.tgPersistBusy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn("tigers-goats: the record could not be kept: " + err);
      else Module.tgPersistCount++;
      busy = false;
      if (again) {
        again = false;
        Module.tgPersist();
      } else {
        Module.tgPersistBusy = false;
      }
    });
  };
  // A tab hidden or closed gets one more copy on its way out.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module.calledRun) Module.tgPersist();
  });
  window.addEventListener("pagehide", function () {
    if (Module.calledRun) Module.tgPersist();
  });
  // Ask the browser not to clear the record under storage pressure.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
})();

// Runs before the game's own code on the page. The page (index.html) fills Module.mgArguments and, for the
// scenario page, Module.mgScript, then this mounts the progress folder, loads it from IndexedDB and starts main.

// SDL's sound asks for this helper by name: the sound starts on the first tap, click or key, as browsers demand.
var autoResumeAudioContext = function (ctx) {
  var resume = function () {
    if (ctx.state === 'suspended') ctx.resume();
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (ev) {
    document.addEventListener(ev, resume, {capture: true});
  });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The progress store lives in $XDG_DATA_HOME/mousegame/: on the page that is /data, kept in IndexedDB.
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  if (Module.mgScript !== undefined) FS.writeFile('/scenario.mg', Module.mgScript);
  addRunDependency('mg-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('mousegame: the saved progress could not be read: ' + err);
    removeRunDependency('mg-progress');
  });
});

// Copies the progress to IndexedDB: one copy at a time, another after it when something changed meanwhile.
(function () {
  var busy = false, again = false;
  Module.mgSyncStore = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('mousegame: the progress could not be kept: ' + err);
      if (again) { again = false; Module.mgSyncStore(); }
    });
  };
  var flush = function () { if (typeof FS !== 'undefined' && FS.syncfs) Module.mgSyncStore(); };
  window.addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
})();

Module.onRuntimeInitialized = function () {
  var args = Module.mgArguments || [];
  var code = callMain(args);
  if (Module.mgFinished) Module.mgFinished(code);
};

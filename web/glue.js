// Runs inside the program's script (emscripten --pre-js), before main():
// the data folder lives in the browser's IndexedDB, is read back before the
// game starts, and is saved after every frame that wrote to it.
(function () {
  'use strict';
  var DATA = '/data';
  var state = { dirty: false, saving: false, waiting: [], failures: 0 };

  function inData(path) {
    return typeof path === 'string' && (path === DATA || path.indexOf(DATA + '/') === 0);
  }

  // Every change to the folder goes through one of these; each marks the
  // folder as to be saved at the end of the frame.
  function watchWrites() {
    function wrap(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        if (inData(pathOf.apply(null, arguments))) state.dirty = true;
        return original.apply(FS, arguments);
      };
    }
    var first = function (p) { return p; };
    var stream = function (s) { return s && s.path; };
    var either = function (a, b) { return inData(a) ? a : b; };
    wrap('write', stream);
    wrap('rename', either);
    wrap('unlink', first);
    wrap('rmdir', first);
    wrap('mkdir', first);
    wrap('truncate', first);
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  }

  function save() {
    if (state.saving) return;
    state.dirty = false;
    state.saving = true;
    FS.syncfs(false, function (err) {
      state.saving = false;
      // A file the game removed while the save was under way (the store's
      // journal) fails that save: the next frame saves again. Only a save
      // failing again and again is a fault worth telling.
      if (err) {
        state.dirty = true;
        if (++state.failures === 3) console.error('homeward: saving the data folder keeps failing: ' + err);
        // Someone waits for the save (the run is over: no frame comes).
        if (state.waiting.length && state.failures < 20) setTimeout(save, 50);
        else if (state.waiting.length) finishWaiting();
        return;
      }
      state.failures = 0;
      if (state.dirty) { save(); return; }
      finishWaiting();
    });
  }

  function finishWaiting() {
    var waiting = state.waiting;
    state.waiting = [];
    waiting.forEach(function (done) { done(); });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('homeward-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('homeward: the saved data cannot be read (the game starts afresh): ' + err);
      watchWrites();
      removeRunDependency('homeward-data');
    });
  });

  Module.homewardFrameEnded = function () {
    if (state.dirty) save();
  };
  // Calls `done` once everything written so far is in IndexedDB.
  Module.homewardWhenSaved = function (done) {
    if (!state.dirty && !state.saving) { done(); return; }
    state.waiting.push(done);
    if (!state.saving) save();
  };
  // The files of the data folder, for the page's "data" link.
  Module.homewardDataFiles = function () {
    return FS.readdir(DATA).filter(function (name) {
      return FS.isFile(FS.stat(DATA + '/' + name).mode);
    }).map(function (name) {
      return { name: name, bytes: FS.readFile(DATA + '/' + name) };
    });
  };
})();

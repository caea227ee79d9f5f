// Runs inside the program's script (emscripten --pre-js). Browsers keep a
// page's audio silent until a gesture; SDL's audio context is resumed on the
// first one. emscripten's own helper listens for touchstart, which browsers
// do not count as a gesture, so a phone would stay silent: here every kind
// the browsers do count (a tap's end, a click, a key) resumes it.
(function () {
  'use strict';
  var GESTURES = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];

  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;  // no sound opened yet: the next gesture tries again
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'running') return;
    GESTURES.forEach(function (type) { document.removeEventListener(type, resume, true); });
  }

  GESTURES.forEach(function (type) { document.addEventListener(type, resume, true); });
})();

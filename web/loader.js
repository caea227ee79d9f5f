// Starts the game on the page: the command line from the page's address and
// the loading bar while the program and its content download and start.
// window.homeward tells a test (scripts/test-web) how the run goes.
(function () {
  'use strict';

  // Address parameters the page passes on, each checked before it becomes
  // an option: ?autoplay=2&seed=7 plays two levels with the built-in player.
  var PARAMETERS = {
    autoplay: { option: '--autoplay', pattern: /^\d{1,4}$/, joined: true },
    seed: { option: '--seed', pattern: /^\d{1,10}$/ },
    frames: { option: '--frames', pattern: /^\d{1,9}$/ },
    'startup-report': { option: '--startup-report', pattern: /^$|^1$/, flag: true },
    headless: { option: '--headless', pattern: /^$|^1$/, flag: true },
  };

  var status = {
    state: 'loading',       // loading, running, ended, failed
    firstFrameMs: null,     // from the page's start to the first frame drawn
    exitStatus: null,
    lines: [],              // what the game printed
    errors: [],
  };
  window.homeward = status;

  function commandLine() {
    var canvas = document.getElementById('canvas');
    var args = ['--data-dir', '/data', '--assets', '/assets', '--physics-threads', '0',
      '--window', Math.max(1, canvas.clientWidth) + 'x' + Math.max(1, canvas.clientHeight)];
    var query = new URLSearchParams(window.location.search);
    query.forEach(function (value, key) {
      var p = PARAMETERS[key];
      if (!p) { console.warn('homeward: the address parameter "' + key + '" is not known; ignored'); return; }
      if (!p.pattern.test(value)) { console.warn('homeward: ' + key + '=' + value + ' is not valid; ignored'); return; }
      if (p.flag) args.push(p.option);
      else if (p.joined) args.push(p.option + '=' + value);
      else args.push(p.option, value);
    });
    return args;
  }

  var fill = document.getElementById('loading-fill');
  var statusLine = document.getElementById('loading-status');
  var overlay = document.getElementById('loading');

  // emscripten reports the content's download as "Downloading data... (a/b)".
  function showStatus(text) {
    if (!text) return;
    var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) {
      fill.style.width = Math.round(90 * Number(m[1]) / Number(m[2])) + '%';
      statusLine.textContent = 'Loading…';
    } else if (status.state === 'loading') {
      statusLine.textContent = text.replace(/\.\.\.$/, '…');
    }
  }

  function fail(text) {
    status.state = 'failed';
    status.errors.push(text);
    overlay.classList.remove('done');
    overlay.classList.add('failed');
    statusLine.textContent = text;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: commandLine(),
    print: function (text) { status.lines.push(text); console.log(text); },
    printErr: function (text) { status.errors.push(text); console.warn(text); },
    setStatus: showStatus,
    monitorRunDependencies: function (left) {
      if (left === 0) { fill.style.width = '95%'; statusLine.textContent = 'Starting…'; }
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    homewardFirstFrame: function () {
      status.state = 'running';
      status.firstFrameMs = performance.now();
      fill.style.width = '100%';
      overlay.classList.add('done');
    },
    homewardRunEnded: function (exitStatus) {
      status.exitStatus = exitStatus;
      window.Module.homewardWhenSaved(function () { status.state = exitStatus === 0 ? 'ended' : 'failed'; });
    },
  };
  if (typeof WebGL2RenderingContext === 'undefined') {
    fail('This browser has no WebGL 2: the game cannot draw here.');
    return;
  }

  var script = document.createElement('script');
  script.src = 'homeward.js';
  script.onerror = function () { fail('The game could not be downloaded.'); };
  document.body.appendChild(script);
})();

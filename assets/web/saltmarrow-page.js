// The page around the game: downloads it with a progress bar, keeps the player's settings in
// the browser's storage, waits for a click or key (browsers keep sound silent until the
// player acts), hands the keyboard to the game, offers full screen and the game's pictures
// as downloads, and says so when the voyage is over.
//
// URL parameters (for players, bug reports and the tests):
//   seed=N         the voyage's random seed (as SALTMARROW_SEED does on a desktop)
//   record=1       records the session (as SALTMARROW_RECORD); offered as a download at the end
//   replay=FILE    plays back a recording made with SALTMARROW_RECORD (a path beside the page)
//   speed=N        replay speed: steps a frame (as SALTMARROW_REPLAY_SPEED)
//   debug=1        writes the game's debug log to the browser's console
//   autostart=1    starts without waiting for a click (sound may stay silent)
(function () {
  'use strict';

  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById('canvas');
  var cover = document.getElementById('cover');
  var bar = document.querySelector('#bar > div');
  var statusLine = document.getElementById('status');
  var startButton = document.getElementById('start');
  var hint = document.getElementById('hint');
  var corner = document.getElementById('corner');
  // Where the game keeps config.txt and keyconfig.txt: its settings folder under the
  // home folder's .config, kept in the browser's IndexedDB between visits.
  var settingsFolder = '/home/web_user/.config';
  var recordingPath = '/home/web_user/voyage.rec';
  var started = false;
  var ready = false;

  function show(text, share) {
    statusLine.textContent = text;
    if (share !== undefined) bar.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
  }

  function fail(text) {
    cover.hidden = false;
    startButton.hidden = true;
    hint.hidden = true;
    document.getElementById('bar').hidden = true;
    statusLine.textContent = '';
    document.getElementById('line').textContent = text;
  }

  // A clear word instead of a blank page where the browser has no WebGL.
  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGL()) {
    fail('Saltmarrow needs WebGL, which this browser has switched off or lacks. ' +
         'Try another browser, or turn on hardware acceleration in its settings.');
    return;
  }

  function gameArguments() {
    // A window the size of the page; the game keeps its shape inside it with black bars
    // and follows the page when it is resized or filled.
    var args = ['--window', '-w', String(Math.max(320, window.innerWidth)),
                '-h', String(Math.max(180, window.innerHeight))];
    if (params.get('debug') === '1') args.push('--debug');
    return args;
  }

  function start() {
    if (started || !ready) return;
    started = true;
    cover.hidden = true;
    corner.hidden = false;
    canvas.focus();
    try {
      Module.callMain(gameArguments());
    } catch (e) {
      // The game hands its loop to the browser by leaving main early; that is no error.
      if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) throw e;
    }
  }

  function setEnvironment() {
    if (params.has('seed')) Module.ENV.SALTMARROW_SEED = params.get('seed');
    if (params.has('speed')) Module.ENV.SALTMARROW_REPLAY_SPEED = params.get('speed');
    if (params.get('record') === '1') Module.ENV.SALTMARROW_RECORD = recordingPath;
  }

  function fetchReplay() {
    var replay = params.get('replay');
    if (!replay) return;
    Module.addRunDependency('replay');
    fetch(replay).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (data) {
      Module.FS.writeFile('/replay.rec', new Uint8Array(data));
      Module.ENV.SALTMARROW_REPLAY = '/replay.rec';
      console.log('Saltmarrow: replaying ' + replay);
    }).catch(function (error) {
      console.warn('Saltmarrow: could not fetch the recording ' + replay + ': ' + error);
    }).then(function () { Module.removeRunDependency('replay'); });
  }

  function mountSettings() {
    Module.FS.mkdirTree(settingsFolder);
    Module.FS.mount(Module.IDBFS, {}, settingsFolder);
    Module.addRunDependency('settings');
    Module.FS.syncfs(true, function (error) {
      if (error) console.warn('Saltmarrow: could not read the kept settings: ' + error);
      Module.removeRunDependency('settings');
    });
  }

  // The settings go to the browser's storage one write at a time, and a write asked for
  // meanwhile follows the one under way: two at once could leave the later file unwritten
  // when the page closes straight after (the game writes both of its files as it ends).
  // settingsKept says nothing is waiting to be written.
  var keeping = false, keepAgain = false;
  function keepSettings() {
    if (keeping) {
      keepAgain = true;
      return;
    }
    keeping = true;
    Module.saltmarrowSettingsKept = false;
    Module.FS.syncfs(false, function (error) {
      if (error) console.warn('Saltmarrow: could not keep the settings: ' + error);
      keeping = false;
      if (keepAgain) {
        keepAgain = false;
        keepSettings();
      } else {
        Module.saltmarrowSettingsKept = true;
      }
    });
  }

  function offerDownload(path) {
    var data = Module.FS.readFile(path);
    var link = document.createElement('a');
    var type = /\.png$/.test(path) ? 'image/png' : 'text/plain';
    link.href = URL.createObjectURL(new Blob([data], { type: type }));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
    canvas.focus();
  }

  // The game's own keys, sent as the keyboard would (for the Picture button: a browser may
  // keep F12 for itself).
  function sendKey(code, keyCode) {
    ['keydown', 'keyup'].forEach(function (type) {
      var event = new KeyboardEvent(type, { key: code, code: code, bubbles: true, cancelable: true });
      Object.defineProperty(event, 'keyCode', { get: function () { return keyCode; } });
      Object.defineProperty(event, 'which', { get: function () { return keyCode; } });
      canvas.dispatchEvent(event);
    });
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    preRun: [function () { setEnvironment(); mountSettings(); fetchReplay(); }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // Emscripten reports the data file's download as "Downloading data... (done/total)".
      var counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (counts) show('Downloading the voyage… ' + Math.round(counts[1] / 1048576 * 10) / 10 + ' of ' +
                       Math.round(counts[2] / 1048576 * 10) / 10 + ' MB', counts[1] / counts[2]);
      else if (text) show(text);
    },
    monitorRunDependencies: function (left) {
      if (left === 0) show('Ready.', 1);
    },
    onRuntimeInitialized: function () {
      ready = true;
      show('Ready.', 1);
      if (params.get('autostart') === '1' || params.has('replay')) {
        start();
        return;
      }
      startButton.hidden = false;
      hint.hidden = false;
      startButton.focus();
    },
    saltmarrowOffer: offerDownload,
    saltmarrowKeepSettings: keepSettings,
    saltmarrowSettingsKept: true,
    // Escape at the title ends the game: no dead canvas, but a word and a way back.
    saltmarrowEnded: function (code) {
      corner.hidden = true;
      cover.hidden = false;
      document.getElementById('bar').hidden = true;
      statusLine.textContent = '';
      hint.hidden = true;
      document.getElementById('line').textContent = code === 0
        ? 'The voyage is over. The sea will keep.'
        : 'The game could not go on: the browser\'s console says why.';
      startButton.textContent = 'Sail again';
      startButton.hidden = false;
      startButton.onclick = function () { window.location.reload(); };
      startButton.focus();
      console.log('Saltmarrow: the game ended with code ' + code + '.');
      if (params.get('record') === '1') {
        try { offerDownload(recordingPath); } catch (e) { console.warn('Saltmarrow: no recording to offer: ' + e); }
      }
    }
  };

  startButton.addEventListener('click', start);
  document.getElementById('full').addEventListener('click', toggleFullScreen);
  document.getElementById('picture').addEventListener('click', function () { canvas.focus(); sendKey('F12', 123); });

  window.addEventListener('keydown', function (event) {
    // Any key starts the voyage from the cover, as a click does.
    if (!started) {
      if (ready && !event.ctrlKey && !event.metaKey && event.key !== 'Tab') {
        event.preventDefault();
        start();
      }
      return;
    }
    // Full screen is the page's to give: caught before the game sees the keys.
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      event.stopPropagation();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // The game's keys never scroll the page.
    if ([' ', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End',
         'Backspace', 'F12'].indexOf(event.key) >= 0) {
      event.preventDefault();
    }
  }, true);
  window.addEventListener('keyup', function (event) {
    if (started && (event.key === 'F11' || (event.key === 'Enter' && event.altKey))) {
      event.preventDefault();
      event.stopPropagation();
    }
  }, true);
  // Focus returns to the game whenever the page is clicked.
  window.addEventListener('mousedown', function () { if (started) canvas.focus(); });
  // The settings are written to the browser's storage as the game writes them; once more on
  // leaving, in case a write was still on its way.
  window.addEventListener('pagehide', function () {
    if (started && Module.FS) keepSettings();
  });

  var script = document.createElement('script');
  script.src = 'Saltmarrow.js';
  script.onerror = function () { fail('The game could not be downloaded. Reload the page to try again.'); };
  document.body.appendChild(script);
  show('Downloading the voyage…', 0);
})();

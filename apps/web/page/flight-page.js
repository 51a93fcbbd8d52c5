// The page around the game: the game's options from the address, sound and the back button
// after the first touch, the background when the tab is hidden, saving as the page goes away,
// one tab playing at a time, the note that the game has stopped, the offline cache, and a small
// `flight` object for tests and the console.
(function () {
  'use strict';
  // The build this page belongs to: the files it loads are that build's (sw.js).
  var build = new URL(document.currentScript.src).searchParams.get('build') || '';
  function ofBuild(file) { return file + '?build=' + encodeURIComponent(build); }
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  // ?seed=7&ads=none&mute  ->  --seed 7 --ads none --mute; ?hold: frames only on flight.advance().
  // Anyone can send a link: only options that touch no file come from the address, so that a
  // link cannot write over the player's save (?trace=/data/jop.jop) or have the game read a file.
  var FROM_ADDRESS = { seed: true, ads: true, screen: true, mute: false };  // name: takes a value
  var args = [], hold = false;
  function refuse(name, why) { console.error('flight: the address option "' + name + '" is ignored: ' + why); }
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (name === 'hold') return void (hold = true);
    if (!FROM_ADDRESS.hasOwnProperty(name)) return refuse(name, 'only seed, mute, ads and screen can be set here');
    if (!FROM_ADDRESS[name]) return void args.push('--' + name);
    if (value === '') return refuse(name, 'it needs a value');
    if (name === 'ads' && value.indexOf('script:') === 0) return refuse(name, 'an advert script is a file');
    args.push('--' + name, value);
  });

  // #flight=CODE: a friend's flight to watch. The link carries data only: its code is written to
  // a file of the page's own, which the game reads as a flight's code (refusing a bad one with a
  // line of its own) and as nothing else.
  var WATCHED = '/tmp/flight-code.txt';
  var shared = /^#flight=(.*)$/.exec(location.hash);
  var watchCode = shared ? shared[1] : null;
  if (watchCode !== null) args.push('--watch', WATCHED);
  // A friend's link pasted into the address of a page already playing: the game starts again on it.
  window.addEventListener('hashchange', function () {
    if (/^#flight=/.test(location.hash)) location.reload();
  });

  // The game-over panel's share button: the phone's share sheet where there is one, else the
  // link copied. Returns what became of it for the game to say: 1 shared, 2 copied, 0 neither.
  function shareLink(fragment) {
    var link = location.origin + location.pathname + '#' + fragment;
    api.sharedLink = link;
    if (navigator.share) {
      navigator.share({ title: 'Flight', text: 'Beat my flight!', url: link })
        .catch(function (error) { console.log('flight: the share sheet closed: ' + error); });
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link)
        .catch(function (error) { console.error('flight: the link could not be copied: ' + error); });
      return 2;
    }
    return 0;
  }

  // The canvas is drawn at most at twice the page's pixels: a phone's 3 draws 2.25 times the
  // pixels of 2, for text hardly sharper. While frames run late it is drawn coarser: at 1 when
  // they are late as a rule (the browser's frames a median of over 25 ms apart for two seconds),
  // a step coarser (2, 1.5, 1) when more than one in twenty misses a display frame (33 ms apart
  // at 60 Hz): filling the pixels is what a slow phone's graphics cannot keep up with, and 1.5
  // has half as many. 1 keeps the text readable. After a while of frames in time it tries the
  // finest ratio again, waiting twice as long each time it had to leave it. SDL reads the ratio
  // (devicePixelRatio) at each resize.
  var MAX_RATIO = 2, LATE_MS = 25, IN_TIME_MS = 17.5, GAPS = 120, MISSED_MS = 33, MISSED_SHARE = 0.05;
  var shown = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  function screenRatio() { return (shown && shown.get ? shown.get.call(window) : shown && shown.value) || 1; }
  var ratio = Math.min(MAX_RATIO, screenRatio()), lowered = false, retryMs = 20000, inTimeSince = null;
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: function () { return ratio; } });
  // The frames just after a change redraw every label and picture at the new size: they say
  // nothing of the new ratio and are not counted.
  var SETTLE_MS = 1000, settledAt = 0;
  function setRatio(r) {
    if (r === ratio) return;
    ratio = r;
    settledAt = performance.now() + SETTLE_MS;
    window.dispatchEvent(new Event('resize'));
  }
  var held = hold, gaps = [], lastFrame = null;
  function watchFrames(now) {
    requestAnimationFrame(watchFrames);
    var gap = lastFrame === null ? 0 : now - lastFrame;
    lastFrame = now;
    // A held game, a hidden tab or a stopped one tells nothing of the frames.
    if (held || document.hidden || ended !== null || !window.flight || gap <= 0 || gap > 1000 || now < settledAt) return;
    gaps.push(gap);
    if (gaps.length > GAPS) gaps.shift();
    if (gaps.length < GAPS) return;
    var median = gaps.slice().sort(function (a, b) { return a - b; })[GAPS >> 1];
    var missed = gaps.filter(function (g) { return g > MISSED_MS; }).length / GAPS;
    var finest = Math.min(MAX_RATIO, screenRatio());
    if (ratio > 1 && (median > LATE_MS || missed > MISSED_SHARE)) {
      lowered = true;
      inTimeSince = null;
      gaps = [];
      setRatio(median > LATE_MS || ratio <= 1.5 ? 1 : 1.5);
    } else if (lowered && median <= IN_TIME_MS && missed <= MISSED_SHARE) {
      if (inTimeSince === null) inTimeSince = now;
      if (now - inTimeSince < retryMs) return;
      lowered = false;
      retryMs *= 2;
      gaps = [];
      setRatio(finest);
    } else if (lowered) {
      inTimeSince = null;
    } else if (ratio !== finest) {
      setRatio(finest);  // the screen's own ratio changed (a zoom, another monitor)
    }
  }
  requestAnimationFrame(watchFrames);

  var ended = null;
  var playing = false;  // this tab holds the game: see "One tab plays at a time" below
  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () { if (watchCode !== null) Module.FS.writeFile(WATCHED, watchCode); }],
    flightShare: shareLink,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) { if (!window.flight) status.textContent = text || ''; },
    flightStarted: function () {
      api.startedAt = performance.now();
      if (hold) api.hold();
      status.textContent = '';
      window.flight = api;
      document.dispatchEvent(new Event('flight-started'));
    },
    // The player has something to lose (a purchase): the browser is asked, once a page, not to
    // clear the saves when storage runs short. A refusal changes nothing else.
    flightKeepData: function () {
      if (api.dataKept !== null || !navigator.storage || !navigator.storage.persist) return;
      api.dataKept = 'asked';
      navigator.storage.persisted()
        .then(function (kept) { return kept || navigator.storage.persist(); })
        .then(function (kept) { api.dataKept = kept; },
              function (error) { api.dataKept = false; console.log('flight: storage not kept: ' + error); });
    },
    flightEnded: function (code) {
      ended = code;
      // A page cannot close itself: it says that the game has stopped, and starts it again.
      stop('The game has stopped.', 'Play again', function () { location.reload(); });
    },
  };

  var api = {
    // The state object, as --state-out writes it.
    state: function () { return JSON.parse(Module.UTF8ToString(Module._flight_state())); },
    back: function () { Module._flight_back(); },
    startedAt: null,  // ms from the page's start to the game's first frame being due
    build: build,
    dataKept: null,  // whether the browser keeps the saves under pressure: null until a purchase asks
    // Frames on demand (a test's exact frames), and back to the display's.
    hold: function () { held = true; Module._flight_hold_frames(); },
    advance: function (frames) { return Module._flight_advance(frames); },
    release: function () { held = false; Module._flight_release_frames(); },
    pixelRatio: function () { return ratio; },  // what the canvas is drawn at now
    // Resolves once every change to the data folder is in IndexedDB.
    stored: function () { return Module.flightStored(); },
    ended: function () { return ended; },
    sharedLink: null,  // the last link the share button handed on
    warmedContext: null,  // the canvas's context made while the game downloaded
  };

  // Browsers start sound and keep history entries (the back button's) only after the player
  // does something: a key, a mouse button, or a finger lifted (a touch's start does not count).
  var woken = false;
  function wake() {
    if (woken || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
    woken = true;
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    history.pushState({ flight: true }, '');
  }
  ['keydown', 'mousedown', 'pointerup', 'touchend'].forEach(function (name) {
    window.addEventListener(name, wake, { capture: true, passive: true });
  });
  // The browser's back gesture or button is the phone's back button; the entry comes back so
  // that the next one is ours too.
  window.addEventListener('popstate', function () {
    if (!window.flight) return;
    api.back();
    history.pushState({ flight: true }, '');
  });

  // A hidden tab gets no frames: play one soon (after SDL has heard of it too) so that the game
  // sees the background (it pauses, saves and goes quiet) before the page may be closed.
  document.addEventListener('visibilitychange', function () {
    if (window.flight && ended === null) setTimeout(function () { api.advance(1); }, 0);
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && woken) document.hidden ? audio.suspend() : audio.resume();
  });

  // A reload or a closed tab leaves no time to write IndexedDB: what is not there yet goes to
  // localStorage, which is written at once, and the next page that plays reads it in.
  window.addEventListener('pagehide', function () {
    if (!window.flight) return;
    if (playing && ended === null) Module._flight_save();
    Module.flightKeep();
  });

  // A note over the page, with one button (none without a label).
  var notice = document.getElementById('notice');
  function tell(text, label, action) {
    status.textContent = '';
    notice.querySelector('p').textContent = text;
    var button = notice.querySelector('button');
    button.style.display = label ? '' : 'none';
    button.textContent = label || '';
    button.disabled = false;
    button.onclick = function () {
      button.disabled = true;
      action();
    };
    notice.style.display = 'flex';
  }

  // One tab plays at a time: two tabs saving one account in turn would lose the coins of one.
  // The tab that plays holds a Web Lock. Another tab offers to play there instead: it asks the
  // playing tab (BroadcastChannel) to save and stop, and starts once that tab lets the lock go.
  var LOCK = 'flight-game', PLAY_HERE = 'flight-play-here';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('flight') : null;
  var letGo = function () {};
  function load() {
    playing = true;
    afterFirstPaint(function () {
      Module.wasmResponse = fetch(ofBuild('flight.wasm.gz'));  // beside flight.js rather than after it
      var script = document.createElement('script');
      script.src = ofBuild('flight.js');
      script.async = true;
      document.body.appendChild(script);
      setTimeout(warmCanvas, 0);
    });
  }
  // Making the canvas's WebGL context and turning on its extensions takes tens of milliseconds:
  // it is done while the game downloads, a few extensions a task, with the attributes SDL asks
  // for. A canvas has one context, so the game's window takes this one; it turns on what is
  // left itself. The browser check holds the attributes to SDL's.
  var GL_ATTRIBUTES = { alpha: false, depth: true, stencil: false, antialias: false };
  function warmCanvas() {
    var gl = canvas.getContext('webgl', GL_ATTRIBUTES);
    api.warmedContext = gl;
    if (!gl) return;
    // The ones SDL's window turns on (Emscripten's GL library): all but debugging and context loss.
    var names = (gl.getSupportedExtensions() || []).filter(function (name) {
      return name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0;
    });
    (function next() {
      for (var i = 0; i < 4 && names.length; ++i) gl.getExtension(names.shift());
      if (names.length) setTimeout(next, 0);
    })();
  }
  // The page shows "Loading…" before the game's download begins, so that a slow line shows it at
  // once. A hidden tab paints nothing, nor may a browser say when it has: there it goes on at once
  // or after a moment.
  function afterFirstPaint(then) {
    var done = false;
    function once() {
      if (!done) then();
      done = true;
    }
    setTimeout(once, document.hidden ? 0 : 1000);
    try {
      new PerformanceObserver(function (list, observer) {
        if (!list.getEntriesByName('first-contentful-paint').length) return;
        observer.disconnect();
        setTimeout(once, 0);
      }).observe({ type: 'paint', buffered: true });
    } catch (error) {
      // no paint entries in this browser: the moment above
    }
  }
  function play() {
    load();
    return new Promise(function (resolve) { letGo = resolve; });  // the lock is held until then
  }
  function playHere() {
    tell('Waiting for the other tab to save…');
    if (channel) channel.postMessage('hand-over');
    navigator.locks.request(LOCK, function () {
      notice.style.display = 'none';
      return play();
    });
  }
  // The game plays no more in this page: what the player has is saved and in IndexedDB before
  // another tab may play.
  function stop(text, label, action) {
    if (!playing) return;
    playing = false;
    if (ended === null) {
      Module._flight_save();
      Module._flight_stop();
    }
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    Module.flightStored().then(function () {
      Module.flightClose();
      letGo();
      tell(text, label, action);
    });
  }
  function handOver() {
    stop('The game is playing in another tab.', 'Play here', function () {
      sessionStorage.setItem(PLAY_HERE, '1');
      location.reload();
    });
  }
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== 'hand-over' || !playing) return;
      if (window.flight) handOver();
      else document.addEventListener('flight-started', handOver, { once: true });
    };
  }
  if (!navigator.locks) {
    console.error('flight: this browser has no Web Locks: another tab could play at the same time');
    load();
  } else if (sessionStorage.getItem(PLAY_HERE)) {
    sessionStorage.removeItem(PLAY_HERE);
    playHere();
  } else {
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return play();
      tell('The game is open in another tab.', 'Play here', playHere);
    });
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(function (error) { console.error('flight: no offline cache: ' + error); });
})();

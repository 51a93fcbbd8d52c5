// Runs inside flight.js before the game starts (emcc --pre-js): the data folder and, under node,
// the host's files.
// (ENVIRONMENT_IS_NODE is set only after this part runs.)
// The code comes gzipped, since a plain host sends files as they are.
if (typeof process === 'object' && process.versions && process.versions.node) {
  // Beside flight.js, read from the disk (node's fetch takes no file paths).
  Module.wasmBinary = require('zlib').gunzipSync(require('fs').readFileSync(__dirname + '/flight.wasm.gz'));
} else {
  // Unpacked as it comes in and compiled meanwhile; the page may have asked for it already,
  // beside flight.js. Unpacking runs on the page's thread: a file that comes all at once (the
  // offline cache, a fast line) is unpacked a piece a task, not in one long stop.
  var PIECE = 64 * 1024;
  var nextTask = (function () {
    var channel = new MessageChannel(), waiting = [];
    channel.port1.onmessage = function () { waiting.shift()(); };
    return function () {
      return new Promise(function (resolve) {
        waiting.push(resolve);
        channel.port2.postMessage(0);
      });
    };
  })();
  function unpacked(body) {
    var gunzip = new DecompressionStream('gzip'), writer = gunzip.writable.getWriter(), reader = body.getReader();
    function feed(chunk, at) {
      if (at >= chunk.length) return reader.read().then(function (got) {
        return got.done ? writer.close() : feed(got.value, 0);
      });
      return writer.write(chunk.subarray(at, at + PIECE)).then(nextTask).then(function () {
        return feed(chunk, at + PIECE);
      });
    }
    feed(new Uint8Array(0), 0).catch(function (error) { writer.abort(error).catch(function () {}); });
    return gunzip.readable;
  }
  Module.instantiateWasm = function (imports, receive) {
    (Module.wasmResponse || fetch('flight.wasm.gz'))
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        var code = new Response(unpacked(response.body), { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(code, imports);
      })
      .then(function (made) { receive(made.instance, made.module); },
            function (error) { abort('cannot load flight.wasm.gz: ' + error); });
    return {};
  };
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) {
    // Tests give host paths as /host/...: the whole file system is mounted there.
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  // The player's files live in IndexedDB: read them in before main, write them back after
  // each change (see below). The pictures' raster cache has a database of its own, written on
  // its own: a save never waits for pictures, nor fails when they do not fit.
  FS.mkdir('/data');
  var data = FS.mount(IDBFS, {}, '/data');
  FS.mkdir('/cache');
  var cache = FS.mount(IDBFS, {}, '/cache');
  addRunDependency('flight-data');
  IDBFS.syncfs(data.mount, true, function (error) {
    if (error) err('flight: cannot read the saved data from IndexedDB: ' + error);
    readKept();
    removeRunDependency('flight-data');
  });
  addRunDependency('flight-cache');
  IDBFS.syncfs(cache.mount, true, function (error) {
    if (error) err('flight: cannot read the picture cache from IndexedDB (pictures are drawn anew): ' + error);
    removeRunDependency('flight-cache');
  });

  // A write, a rename (the end of a durable save) or a removal marks the folder changed; it is
  // written back once the frame that changed it is over, so a save's steps land together.
  var changed = false, writing = null, waiters = [], closed = false;
  function settle() {
    if (writing || changed) return;
    var w = waiters; waiters = [];
    w.forEach(function (resolve) { resolve(); });
  }
  function writeBack() {
    if (writing || !changed || closed) return settle();
    changed = false;
    writing = true;
    var started = Date.now();
    IDBFS.syncfs(data.mount, false, function (error) {
      writing = null;
      if (error) err('flight: cannot write the data to IndexedDB: ' + error);
      else forgetKept(started);
      if (changed) setTimeout(writeBack, 0); else settle();
    });
  }

  // The data folder as it was when the page went away, if IndexedDB did not get it in time:
  // a time and the files (base64) in localStorage, which is written at once.
  var KEPT = 'flight-unstored-data', keptAt = null;
  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function bytes(text) {
    var s = atob(text), out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }
  function dataFiles() {
    return FS.readdir('/data').filter(function (name) { return FS.isFile(FS.stat('/data/' + name).mode); });
  }
  Module.flightKeep = function () {
    if (closed || (!changed && !writing)) return;
    var kept = { time: Date.now(), files: {} };
    dataFiles().forEach(function (name) { kept.files[name] = base64(FS.readFile('/data/' + name)); });
    try {
      localStorage.setItem(KEPT, JSON.stringify(kept));
      keptAt = kept.time;
    } catch (error) {
      err('flight: cannot keep the data as the page goes away: ' + error);
    }
  };
  // Newer than what IndexedDB has: it replaces the folder, and is written back at once.
  function readKept() {
    var kept = null;
    try { kept = JSON.parse(localStorage.getItem(KEPT)); } catch (error) {}
    if (!kept || typeof kept.files !== 'object' || typeof kept.time !== 'number') return;
    try {
      dataFiles().forEach(function (name) { if (!(name in kept.files)) FS.unlink('/data/' + name); });
      Object.keys(kept.files).forEach(function (name) { FS.writeFile('/data/' + name, bytes(kept.files[name])); });
      keptAt = kept.time;
    } catch (error) {
      err('flight: cannot read the data kept as the page went away: ' + error);
    }
  }
  function forgetKept(before) {
    if (keptAt === null || keptAt >= before) return;
    keptAt = null;
    localStorage.removeItem(KEPT);
  }
  function under(path, folder) { return typeof path === 'string' && path.indexOf(folder) === 0; }
  function mark() { if (!changed) { changed = true; setTimeout(writeBack, 0); } }

  // New rasters come in bursts as a screen's pictures are made: written once the burst is over.
  var cacheChanged = false, cacheWriting = false, cacheTimer = null;
  function writeCache() {
    cacheTimer = null;
    if (cacheWriting || !cacheChanged) return;
    cacheChanged = false;
    cacheWriting = true;
    IDBFS.syncfs(cache.mount, false, function (error) {
      cacheWriting = false;
      if (error) err('flight: cannot keep the picture cache in IndexedDB: ' + error);
      if (cacheChanged) markCache();
    });
  }
  function markCache() {
    cacheChanged = true;
    if (cacheTimer !== null) clearTimeout(cacheTimer);
    cacheTimer = setTimeout(writeCache, 2000);
  }
  // A phone may end a hidden page at any time: what is made is kept now.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden || cacheTimer === null) return;
    clearTimeout(cacheTimer);
    writeCache();
  });
  ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (first) {
      var result = original.apply(this, arguments);
      var path = first && typeof first === 'object' ? first.path : first;
      if (under(path, '/data')) mark();
      else if (under(path, '/cache')) markCache();
      return result;
    };
  });
  // Resolves once every change so far is in IndexedDB: a save made then survives a reload.
  Module.flightStored = function () {
    return new Promise(function (resolve) { waiters.push(resolve); settle(); });
  };
  // Another tab plays now: nothing of this page reaches IndexedDB any more.
  Module.flightClose = function () { closed = true; };
});

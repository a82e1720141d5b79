// The page side of the web backend, run inside the generated module before the program starts:
// IndexedDB behind /data, the canvas, pointer / key / gamepad input, Web Audio and page lifetime.
// The C++ side (WebPlatform, WebWindow, WebAudioDevice) calls in through Module.brixora and is
// called back through its exported brixora_web_* functions.
var BrixoraWeb = (function () {
  'use strict';
  var KEY = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, Escape: 5, GoBack: 5, BrowserBack: 5,
              ' ': 6, Spacebar: 6, Enter: 7 };
  // Standard gamepad mapping: d-pad 12..15, A = 0 (act), B = 1 and Start = 9 (back / pause).
  var PAD = { 12: 3, 13: 4, 14: 1, 15: 2, 0: 7, 1: 5, 9: 5 };
  var MAX_PIXELS = 1080 * 1920;  // software drawing cost grows with the pixels; beyond this the page scales

  var storage = { ready: false, busy: false, again: false, syncs: 0, error: null, waiters: [] };
  // rests: times the frames stopped while nothing was due.
  var view = { canvas: null, ctx: null, image: null, firstFrameMs: null, quit: false, rests: 0, restTimer: 0,
               padTimer: 0, scratch: null };
  // path: 'worklet' (our processor, fed from the mixer here) or 'script' (the old ScriptProcessor,
  // where AudioWorklet is missing); sent and played count the worklet's frames. resting: suspended
  // by us while the mixer is silent; resumes counts its wakes, resumeMs is how long the last one
  // took the context to run again.
  var audio = { ctx: null, node: null, unlocked: false, hidden: false, path: null, sent: 0, played: 0, timer: 0,
                resting: false, quietSince: 0, start: null, resumes: 0, resumeMs: null };
  var AHEAD = 2048;  // frames queued for the worklet: about 46 ms, the old 1024-frame buffer twice over
  var BLOCK = 512;
  // Silence this long lets the output rest, as the desktop's does: steady play keeps it running,
  // and the first sound after a rest waits for the context to resume.
  var REST_AFTER_MS = 3000;
  var pad = { pressed: {} };

  function mountStorage() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('brixora-storage');
    FS.syncfs(true, function (e) {
      if (e) {
        storage.error = String(e);
        console.warn('Brixora: saved data could not be read from the browser storage: ' + e);
      }
      storage.ready = true;
      removeRunDependency('brixora-storage');
    });
  }

  // One copy to IndexedDB at a time; requests that arrive meanwhile are folded into one more.
  function sync() {
    if (!storage.ready) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    storage.syncs++;
    FS.syncfs(false, function (e) {
      storage.busy = false;
      if (e) {
        storage.error = String(e);
        console.warn('Brixora: saving to the browser storage failed: ' + e);
      }
      if (storage.again) {
        storage.again = false;
        sync();
        return;
      }
      var waiters = storage.waiters;
      storage.waiters = [];
      waiters.forEach(function (f) { f(); });
    });
  }

  // A file just written (or removed) goes to IndexedDB at once, in the same task as the write: a
  // full copy first reads back what the database holds, and a page closed in that while would lose
  // the write. The full copy still follows (folders, files renamed or removed by the way).
  function storeNow(path) {
    var db = storage.ready && IDBFS.dbs['/data'];
    if (!db) return;
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      IDBFS.loadLocalEntry(path, function (e, entry) {
        if (e) store.delete(path);
        else store.put(entry, path);
      });
      // Committed now rather than when the task ends, ahead of a page that is going away.
      if (tx.commit) tx.commit();
    } catch (e) {
      console.warn('Brixora: a save could not be handed to the browser storage: ' + e);
    }
  }

  function written(path) {
    storeNow(path);
    sync();
  }

  function whenStored() {
    return new Promise(function (resolve) {
      if (!storage.busy && !storage.again) resolve();
      else storage.waiters.push(resolve);
    });
  }

  function resize() {
    var c = view.canvas;
    var rect = c.getBoundingClientRect();
    var cssW = Math.max(1, rect.width), cssH = Math.max(1, rect.height);
    var dpr = window.devicePixelRatio || 1;
    var w = Math.round(cssW * dpr), h = Math.round(cssH * dpr);
    if (w * h > MAX_PIXELS) {
      var k = Math.sqrt(MAX_PIXELS / (w * h));
      w = Math.round(w * k);
      h = Math.round(h * k);
    }
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
      view.image = null;
    }
    Module['_brixora_web_resize'](w, h, w / cssW);
  }

  // Shared memory (the threaded program): an ImageData takes no view of it, and the drawing threads
  // may write it meanwhile, so each changed rectangle is copied out first, into a scratch buffer
  // kept between frames.
  function presentShared(ptr, w, h, r, n) {
    var rects = r ? r : [0, 0, w, h];
    var count = r ? n : 1;
    for (var i = 0; i < count; ++i) {
      var x = Math.max(0, rects[4 * i]), y = Math.max(0, rects[4 * i + 1]);
      var rw = Math.min(w - x, rects[4 * i + 2]), rh = Math.min(h - y, rects[4 * i + 3]);
      if (rw <= 0 || rh <= 0) continue;
      var bytes = rw * rh * 4;
      if (!view.scratch || view.scratch.byteLength < bytes) view.scratch = new ArrayBuffer(bytes);
      var out = new Uint8ClampedArray(view.scratch, 0, bytes);
      var row = rw * 4;
      if (rw === w) {
        out.set(HEAPU8.subarray(ptr + y * w * 4, ptr + (y + rh) * w * 4));
      } else {
        for (var k = 0; k < rh; ++k) {
          var from = ptr + ((y + k) * w + x) * 4;
          out.set(HEAPU8.subarray(from, from + row), k * row);
        }
      }
      view.ctx.putImageData(new ImageData(out, rw, rh), x, y);
    }
  }

  function unlockAudio() {
    if (!audio.ctx || audio.unlocked || audio.hidden || audio.resting) return;
    audio.ctx.resume().then(function () { audio.unlocked = audio.ctx.state === 'running'; }, function () {});
  }

  function pointerAt(type, e) {
    var rect = view.canvas.getBoundingClientRect();
    Module['_brixora_web_pointer'](type, e.clientX - rect.left, e.clientY - rect.top);
  }

  function attachInput(c) {
    var active = null;  // one pointer drives the game: the first touch, or the mouse
    c.addEventListener('pointerdown', function (e) {
      unlockAudio();
      e.preventDefault();
      if (active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      active = e.pointerId;
      try { c.setPointerCapture(e.pointerId); } catch (ignored) { /* already released */ }
      pointerAt(0, e);
    });
    c.addEventListener('pointermove', function (e) {
      if (e.pointerId === active || (active === null && e.pointerType === 'mouse')) pointerAt(2, e);
    });
    var end = function (e) {
      unlockAudio();
      if (e.pointerId !== active) return;
      active = null;
      pointerAt(1, e);
    };
    c.addEventListener('pointerup', end);
    c.addEventListener('pointercancel', end);
    c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // Pixels, lines or pages of scroll, as notches of a wheel (about 100 pixels or 3 lines each).
    c.addEventListener('wheel', function (e) {
      e.preventDefault();
      var perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 0.3 : 100;
      var rect = view.canvas.getBoundingClientRect();
      Module['_brixora_web_wheel'](e.clientX - rect.left, e.clientY - rect.top, -e.deltaY / perNotch);
    }, { passive: false });
    window.addEventListener('keydown', function (e) {
      unlockAudio();
      var code = KEY[e.key];
      if (!code || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      if (!e.repeat) Module['_brixora_web_key'](code);
    });
  }

  function attachLifetime() {
    var hidden = function (isHidden) {
      audio.hidden = isHidden;
      if (audio.ctx) {
        if (isHidden) audio.ctx.suspend().catch(function () {});
        else if (audio.unlocked && !audio.resting) audio.ctx.resume().catch(function () {});
      }
      Module['_brixora_web_visibility'](isHidden ? 1 : 0);
      if (isHidden) sync();
    };
    document.addEventListener('visibilitychange', function () { hidden(document.hidden); });
    window.addEventListener('pagehide', function () { hidden(true); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) hidden(false); });
    window.addEventListener('resize', resize);
    window.addEventListener('gamepadconnected', function () { Module['_brixora_web_wake'](); });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
  }

  // True once the mixer has been silent for REST_AFTER_MS: nothing is left to hear.
  function quietLongEnough() {
    if (!Module['_brixora_web_audio_silent']()) {
      audio.quietSince = 0;
      return false;
    }
    var now = performance.now();
    if (!audio.quietSince) audio.quietSince = now;
    return now - audio.quietSince >= REST_AFTER_MS;
  }

  // A suspended context renders nothing and this thread hears nothing from it until a voice starts.
  function rest() {
    if (audio.resting) return;
    audio.resting = true;
    clearInterval(audio.timer);
    audio.timer = 0;
    audio.ctx.suspend().catch(function () {});
  }

  // From the mixer, as a voice starts: a resting output plays again, its first block queued now.
  function wakeAudio() {
    var ctx = audio.ctx;
    if (!ctx || !audio.resting) return;
    audio.resting = false;
    audio.quietSince = 0;
    audio.resumes++;
    if (audio.start) audio.start(true);
    if (!audio.unlocked || audio.hidden) return;  // the touch, or the page coming back, resumes it
    var asked = performance.now();
    ctx.resume().then(function () { audio.resumeMs = performance.now() - asked; }, function () {});
  }

  // The mixer's blocks go to our processor on the audio thread (mixer-worklet.js), kept about AHEAD
  // frames in front of what it has played and topped up every 20 ms while the context runs.
  function openWorklet(ctx) {
    var node = new AudioWorkletNode(ctx, 'brixora-mixer', { numberOfInputs: 0, outputChannelCount: [2] });
    node.port.onmessage = function (e) { audio.played = e.data; };
    node.connect(ctx.destination);
    audio.node = node;
    audio.path = 'worklet';
    audio.sent = audio.played = 0;
    var feed = function () {
      if (audio.ctx !== ctx || audio.resting) return;
      if (ctx.state === 'running' && quietLongEnough()) return rest();
      while (audio.sent - audio.played < AHEAD) {
        var ptr = Module['_brixora_web_mix'](BLOCK, ctx.sampleRate);
        var block = new Float32Array(2 * BLOCK);
        if (ptr) block.set(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + 2 * BLOCK));
        node.port.postMessage(block, [block.buffer]);
        audio.sent += BLOCK;
      }
    };
    // Fed only while the context runs: a page not yet touched, hidden or resting has no timer.
    audio.start = function (woken) {
      if (woken) {
        // What was queued before the rest is silence; the new sound goes first.
        node.port.postMessage('flush');
        audio.played = audio.sent;
        feed();
      }
      if (!audio.timer && ctx.state === 'running' && !audio.resting) audio.timer = setInterval(feed, 20);
    };
    ctx.addEventListener('statechange', function () {
      if (audio.ctx !== ctx) return;
      if (ctx.state === 'running') {
        audio.quietSince = 0;
        audio.start(false);
        feed();
      } else {
        clearInterval(audio.timer);
        audio.timer = 0;
      }
    });
    audio.start(false);
    if (ctx.state === 'running') feed();
  }

  // Where AudioWorklet is missing: the deprecated ScriptProcessorNode, mixing on its callback.
  function openScriptProcessor(ctx) {
    var frames = 1024;
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function (ev) {
      var out = ev.outputBuffer;
      var n = out.length;
      var left = out.getChannelData(0), right = out.getChannelData(1);
      var quiet = audio.resting || quietLongEnough();
      var ptr = quiet ? 0 : Module['_brixora_web_mix'](n, ctx.sampleRate);
      if (!ptr) {
        left.fill(0);
        right.fill(0);
        if (quiet) rest();
        return;
      }
      var mixed = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + 2 * n);
      for (var f = 0; f < n; ++f) {
        left[f] = mixed[2 * f];
        right[f] = mixed[2 * f + 1];
      }
    };
    node.connect(ctx.destination);
    audio.node = node;
    audio.path = 'script';
    audio.start = null;
  }

  return {
    storage: storage,
    view: view,
    mountStorage: mountStorage,
    sync: sync,
    written: written,
    // Resolves once everything written so far is in IndexedDB.
    whenStored: whenStored,

    attach: function () {
      var c = document.getElementById('brixora');
      if (!c) return false;
      view.canvas = c;
      view.ctx = c.getContext('2d', { alpha: false });
      attachInput(c);
      attachLifetime();
      resize();
      return true;
    },

    // rects: n changed rectangles (x, y, w, h as ints on the heap), or none for the whole frame.
    present: function (ptr, w, h, rects, n) {
      var c = view.canvas;
      if (!c) return;
      var whole = !rects;
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        whole = true;  // a resized canvas starts blank
      }
      if (!(HEAPU8.buffer instanceof ArrayBuffer)) {
        presentShared(ptr, w, h, whole ? null : HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * n), n);
      } else {
        // A view straight onto the wasm heap; putImageData copies it (or the changed parts) over.
        var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
        if (whole) {
          view.ctx.putImageData(image, 0, 0);
        } else {
          var r = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * n);
          for (var i = 0; i < n; ++i) view.ctx.putImageData(image, 0, 0, r[4 * i], r[4 * i + 1], r[4 * i + 2], r[4 * i + 3]);
        }
      }
      if (view.firstFrameMs === null) {
        view.firstFrameMs = performance.now();
        if (Module['onFirstFrame']) Module['onFirstFrame'](view.firstFrameMs);
      }
    },

    // The frames stopped: woken after `ms` (-1: only by input). The Gamepad API has no events, so a
    // connected pad is still looked at, a few times a second.
    rest: function (ms) {
      view.restTimer = ms >= 0 ? setTimeout(function () { Module['_brixora_web_rest_over'](); }, ms) : 0;
      view.rests++;
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; ++i) {
        if (pads[i]) {
          view.padTimer = setInterval(function () { Module['brixora'].pollGamepads(); }, 100);
          break;
        }
      }
    },

    unrest: function () {
      clearTimeout(view.restTimer);
      clearInterval(view.padTimer);
      view.restTimer = view.padTimer = 0;
    },

    pollGamepads: function () {
      if (!navigator.getGamepads) return;
      var pads = navigator.getGamepads();
      for (var i = 0; i < pads.length; ++i) {
        var p = pads[i];
        if (!p) continue;
        var axes = p.axes || [];
        for (var b in PAD) {
          var down = !!(p.buttons[b] && p.buttons[b].pressed);
          if (b >= 12 && axes.length >= 2) {  // the left stick acts as the d-pad
            var ax = axes[0], ay = axes[1];
            down = down || (b == 12 && ay < -0.6) || (b == 13 && ay > 0.6) || (b == 14 && ax < -0.6) ||
                   (b == 15 && ax > 0.6);
          }
          var id = i + ':' + b;
          if (down && !pad.pressed[id]) Module['_brixora_web_key'](PAD[b]);
          pad.pressed[id] = down;
        }
      }
    },

    audio: audio,

    openAudio: function () {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx || audio.ctx) return audio.ctx ? audio.ctx.sampleRate : 0;
      try {
        audio.ctx = new Ctx({ latencyHint: 'interactive' });
      } catch (e) {
        return 0;
      }
      var ctx = audio.ctx;
      if (ctx.audioWorklet && window.AudioWorkletNode) {
        ctx.audioWorklet.addModule('mixer-worklet.js').then(function () {
          if (audio.ctx === ctx) openWorklet(ctx);
        }, function () {
          if (audio.ctx === ctx) openScriptProcessor(ctx);
        });
      } else {
        openScriptProcessor(ctx);
      }
      return ctx.sampleRate;
    },

    wakeAudio: wakeAudio,

    closeAudio: function () {
      if (!audio.ctx) return;
      clearInterval(audio.timer);
      if (audio.node) audio.node.disconnect();
      audio.ctx.close().catch(function () {});
      audio.ctx = audio.node = audio.path = audio.start = null;
      audio.timer = 0;
      audio.unlocked = audio.resting = false;
    },

    vibrate: function () {
      if (navigator.vibrate) {
        navigator.vibrate(200);
        return;
      }
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; ++i) {
        var act = pads[i] && pads[i].vibrationActuator;
        if (act && act.playEffect) {
          act.playEffect('dual-rumble', { duration: 200, strongMagnitude: 1, weakMagnitude: 0.75 })
            .catch(function () {});
          return;
        }
      }
    },

    // The page's own address, for a replay link.
    pageAddress: function () {
      return location.origin + location.pathname;
    },

    openUrl: function (url) {
      try {
        window.open(url, '_blank', 'noopener,noreferrer');
        return true;
      } catch (e) {
        return false;
      }
    },

    // An HTTP GET for the game's HttpClient; the answer goes back through brixora_web_fetch_done.
    fetch: function (url, timeoutMs, maxBytes, followRedirects, promise) {
      var done = function (status, bytes, error) {
        Module.ccall('brixora_web_fetch_done', null, ['number', 'number', 'array', 'number', 'string'],
                     [promise, status, bytes || new Uint8Array(0), bytes ? bytes.length : 0, error]);
        Module['_brixora_web_wake']();  // a resting page takes the answer in its next frame
      };
      var abort = new AbortController();
      var timer = setTimeout(function () { abort.abort(); }, timeoutMs);
      fetch(url, { signal: abort.signal, redirect: followRedirects ? 'follow' : 'error', credentials: 'omit',
                   cache: 'no-store' })
        .then(function (response) {
          // The browser follows every redirect; an answer from another origin is not taken.
          if (response.redirected && new URL(response.url).origin !== new URL(url, location.href).origin)
            throw new Error('redirected away from ' + new URL(url, location.href).origin + '; not followed');
          return response.arrayBuffer().then(function (body) {
            if (body.byteLength > maxBytes) throw new Error('the answer is larger than ' + maxBytes + ' bytes');
            done(response.status, new Uint8Array(body), '');
          });
        })
        .catch(function (e) { done(0, null, e && e.name === 'AbortError' ? 'timed out' : String(e && e.message || e)); })
        .finally(function () { clearTimeout(timer); });
    },

    // The player quit from the pause panel: a page cannot close itself, so it says goodbye.
    quit: function () {
      view.quit = true;
      Module['_brixora_web_visibility'](1);  // the components hear of it and the preferences are written
      sync();
      if (Module['onQuit']) Module['onQuit']();
    },
  };
})();

// The threaded program runs this in each of its workers too: they draw and touch neither the page
// nor the storage.
if (!Module['ENVIRONMENT_IS_PTHREAD']) {
  Module['brixora'] = BrixoraWeb;
  Module['preRun'] = [].concat(Module['preRun'] || [], [BrixoraWeb.mountStorage]);
}

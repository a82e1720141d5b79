// The browser build against the native one, in one run:
//   node bench/web/frames.mjs [SITE_DIR] [NATIVE_BENCHMARKS]
// - frame time (update + drawing at 540 x 960) on the main menu and on a busy X2Blocks board,
//   in Chromium and natively (build/benchmarks, BM_AppFrame_*), and the whole page frame in the
//   browser (with presenting on the canvas), naming the program the page ran (served cross-origin
//   isolated: the threaded one);
// - the download: each program's .wasm and all files, raw, gzip and brotli, and the bytes of a first
//   visit with and without the isolation headers;
// - page load to the first frame drawn, cold (empty cache) and warm (offline cache);
// - the page's own frames in random play of each game with the CPU throttled 4x (a mid-range phone);
// - how often a page left alone wakes: its timers, animation frames and sound worklet messages.
// BRIXORA_COMPARE_SITE=<an older build's site> measures that one alongside, in the same run.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const { launch } = await import(join(root, 'web/lib/browser.mjs'));
const { serve } = await import(join(root, 'web/tools/serve.mjs'));
const { openGame, touch, waitForFirstFrame, waitSettled } = await import(join(root, 'web/lib/game.mjs'));

const site = resolve(process.argv[2] || join(root, 'build-web/site'));
const nativeBench = resolve(process.argv[3] || join(root, 'build/benchmarks'));
const busyPrefs = readFileSync(join(here, 'busy-prefs.json'), 'utf8');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (v) => v.toFixed(2).padStart(7);
const kb = (v) => (v / 1024).toFixed(0).padStart(6) + ' KiB';
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function nativeFrames() {
  const out = execFileSync(nativeBench, ['--benchmark_filter=AppFrame', '--benchmark_format=json',
    '--benchmark_min_time=1'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const byName = {};
  for (const b of JSON.parse(out).benchmarks) byName[b.name] = b.real_time;  // ms per frame
  return { menu: byName.BM_AppFrame_Menu, board: byName.BM_AppFrame_BusyBoard };
}

async function stats(page, fn, arg) {
  return page.evaluate((f, a) => {
    const p = a === undefined ? Module['_' + f]() : Module['_' + f](a);
    const v = Module.HEAPF64.subarray(p >> 3, (p >> 3) + 5);
    return { frames: v[0], mean: v[1], median: v[2], p95: v[3], worst: v[4] };
  }, fn, arg);
}

// The update-and-draw frames measured inside the page, and the page's own frames over two seconds.
async function measureScreen(page) {
  await page.evaluate(() => Module._brixora_web_frame_stats_reset());
  await sleep(2000);
  const page2s = await stats(page, 'brixora_web_frame_stats');
  const work = await stats(page, 'brixora_web_measure_frames', 300);
  return { work, page: page2s };
}

// The busy preferences written into a started page, which starts again on them (past the first
// start's panels).
async function loadBusy(page) {
  await page.evaluate((text) => {
    Module.FS.writeFile('/data/prefs.json', text);
    Module.brixora.sync();
    return Module.brixora.whenStored();
  }, busyPrefs);
  await page.reload();
  await waitForFirstFrame(page);
}

async function openBusy(context, url, viewport) {
  const page = await openGame(context, url, viewport);
  await loadBusy(page);
  return page;
}

// Which program the page runs and on how many drawing threads (a site older than the threaded
// program says neither: one thread).
async function programOf(page) {
  return page.evaluate(() => {
    const check = Module._brixora_web_bands_check;
    const threads = check ? Module.HEAP32[check() >> 2] : 1;
    return `${Module.program || 'brixora'}, ${threads} drawing thread${threads > 1 ? 's' : ''}`;
  });
}

async function browserFrames(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openBusy(context, url + '?seed=1', { width: 540, height: 960, deviceScaleFactor: 1 });
  const program = await programOf(page);
  const menuButton = await waitSettled(page, 'Games/X2BlocksButton');
  const menu = await measureScreen(page);
  await touch(page, menuButton);
  await touch(page, await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton'));
  await waitSettled(page, 'X2Blocks/Board/TapStrip');
  const board = await measureScreen(page);
  await context.close();
  return { menu, board, program };
}

async function firstFrame(browser, url) {
  const cold = [], warm = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(url);
    await waitForFirstFrame(page);
    cold.push(await page.evaluate(() => Module.brixora.view.firstFrameMs));
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();
    await waitForFirstFrame(page);
    warm.push(await page.evaluate(() => Module.brixora.view.firstFrameMs));
    await context.close();
  }
  return { cold: median(cold), warm: median(warm) };
}

function sizes() {
  // The files as written; their .br and .gz forms are what is measured here, not more files.
  const files = readdirSync(site).filter((f) => statSync(join(site, f)).isFile() && !/\.(br|gz)$/.test(f));
  const measure = (names) => names.reduce((t, f) => {
    const data = readFileSync(join(site, f));
    t.raw += data.length;
    t.gzip += gzipSync(data, { level: 9 }).length;
    t.brotli += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    return t;
  }, { raw: 0, gzip: 0, brotli: 0 });
  const threaded = files.includes('brixora-mt.wasm') ? measure(['brixora-mt.wasm']) : null;
  return { wasm: measure(['brixora.wasm']), threaded, total: measure(files), files: files.length };
}

// A first visit on a fresh profile as serve-web answers it (or, not isolated, a plain static host):
// every byte the server sends, the service worker's copies included, until the worker holds the
// site.
async function firstVisitBytes(isolated) {
  const { server: own, url: at } = await serve(site, 0, '127.0.0.1', { isolated });
  let bytes = 0;
  const open = new Set();
  own.on('connection', (s) => {
    open.add(s);
    s.on('close', () => {
      bytes += s.bytesWritten;
      open.delete(s);
    });
  });
  const fresh = await launch();
  try {
    const page = await fresh.newPage();
    await page.goto(at);
    await page.waitForFunction(() => window.Module?.brixora?.view.firstFrameMs != null, { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await new Promise((r) => setTimeout(r, 2000));
  } finally {
    await fresh.close();
  }
  for (const s of open) bytes += s.bytesWritten;
  own.close();
  return bytes;
}

const GAMES = ['X2Blocks', 'ColorRings', 'Blocks1010', 'Get11Blocks', 'Make10', 'HexaMerge'];
const THROTTLE = 4;

// A small repeatable random source, so every run plays the same taps.
function random(seed) {
  let x = seed >>> 0 || 1;
  return () => {
    x ^= x << 13, x ^= x >>> 17, x ^= x << 5;
    return (x >>> 0) / 4294967296;
  };
}

// Random play as the desktop bench's `monkey`: taps anywhere, a third of them dragged, at a
// player's pace, with the page's own frames (input, update, drawing, presenting) recorded.
async function monkey(page, inputs, rnd, viewport) {
  const at = () => ({ x: 1 + rnd() * (viewport.width - 2), y: 1 + rnd() * (viewport.height - 2) });
  const within = (p) => Promise.race([p, sleep(20000).then(() => { throw new Error('the page stopped taking input'); })]);
  for (let i = 0; i < inputs; ++i) {
    const a = at();
    await within(page.touchscreen.touchStart(a.x, a.y));
    if (rnd() < 1 / 3) {
      const b = at();
      for (let s = 1; s <= 10; ++s) await within(page.touchscreen.touchMove(a.x + (b.x - a.x) * s / 10, a.y + (b.y - a.y) * s / 10));
    }
    await within(page.touchscreen.touchEnd());
    await sleep(50 + rnd() * 450);
  }
}

// Installed before a page's first script: counts what wakes the page (timers, animation frames,
// the sound worklet's messages) and times each animation frame callback (the game's whole frame:
// input, update, drawing, presenting). It only looks on, so it measures any build alike.
function instrument() {
  const seen = { timer: 0, frame: 0, sound: 0, frames: [] };
  window.__seen = seen;
  const wrap = (fn, key) => (typeof fn !== 'function' ? fn : function (...a) {
    seen[key]++;
    return fn.apply(this, a);
  });
  const st = window.setTimeout, si = window.setInterval, raf = window.requestAnimationFrame;
  window.setTimeout = (fn, ...a) => st(wrap(fn, 'timer'), ...a);
  window.setInterval = (fn, ...a) => si(wrap(fn, 'timer'), ...a);
  window.requestAnimationFrame = (fn) => raf(function (t) {
    seen.frame++;
    const start = performance.now();
    try {
      return fn(t);
    } finally {
      seen.frames.push(performance.now() - start);
    }
  });
  if (window.AudioWorkletNode) {
    const Node = window.AudioWorkletNode;
    window.AudioWorkletNode = class extends Node {
      constructor(...a) {
        super(...a);
        this.port.addEventListener('message', () => seen.sound++);
      }
    };
  }
}

async function openBusyInstrumented(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(instrument);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForFirstFrame(page);
  await loadBusy(page);
  return { context, page };
}

const pct = (v, q) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};

// From the main menu into each game's board and random play there, the CPU throttled: the page's
// frames from the tap on the game's card to the end.
async function throttledPlay(browser, url) {
  const viewport = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true };
  const out = {};
  for (const [i, game] of GAMES.entries()) {
    const { context, page } = await openBusyInstrumented(browser, url + '?seed=3&skipTutorials=1', viewport);
    try {
      const card = await waitSettled(page, `Games/${game}Button`, 30000);
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
      await page.evaluate(() => { window.__seen.frames = []; });
      await touch(page, card);
      await touch(page, await waitSettled(page, 'PlayButton', 30000));
      await sleep(1500);
      await monkey(page, 40, random(i + 1), viewport);
      await sleep(1000);
      const frames = await page.evaluate(() => window.__seen.frames);
      out[game] = { frames: frames.length, p99: pct(frames, 0.99), median: pct(frames, 0.5), worst: Math.max(...frames) };
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    } catch (e) {
      out[game] = { error: e.message };
    }
    await context.close();
  }
  return out;
}

// What wakes a page left alone: touched once (so sound may play) into an X2Blocks board, left
// there to settle, counted; then the pause button (its click is the next sound), left, counted.
async function idleWakeups(browser, url) {
  const viewport = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true };
  const { context, page } = await openBusyInstrumented(browser, url + '?seed=3&skipTutorials=1', viewport);
  const count = () => page.evaluate(() => ({ ...window.__seen, frames: 0, state: Module.brixora.audio.ctx?.state }));
  const over = async (seconds) => {
    const a = await count();
    await sleep(seconds * 1000);
    const b = await count();
    const rate = (k) => (b[k] - a[k]) / seconds;
    return { timer: rate('timer'), frame: rate('frame'), sound: rate('sound'), state: b.state };
  };
  try {
    await touch(page, await waitSettled(page, 'Games/X2BlocksButton', 30000));
    await touch(page, await waitSettled(page, 'PlayButton', 30000));
    const pause = await waitSettled(page, 'PauseButton', 30000);
    await sleep(5000);
    const board = await over(5);
    const before = await page.evaluate(() => Module.brixora.audio.resumes ?? 0);
    await touch(page, pause);
    await sleep(1000);
    const woke = await page.evaluate((n) => ({ again: (Module.brixora.audio.resumes ?? 0) > n,
                                               ms: Module.brixora.audio.resumeMs }), before);
    await sleep(5000);
    const paused = await over(5);
    return { board, paused, woke };
  } finally {
    await context.close();
  }
}

// BRIXORA_COMPARE_SITE: an older build's site, measured alongside (interleaved) in the same run.
const compareSite = process.env.BRIXORA_COMPARE_SITE ? resolve(process.env.BRIXORA_COMPARE_SITE) : null;
const native = nativeFrames();
const { server, url } = await serve(site);
const other = compareSite ? await serve(compareSite) : null;
const browser = await launch();
let web, load, throttled, idle, before = null;
try {
  if (other) before = { web: await browserFrames(browser, other.url) };
  web = await browserFrames(browser, url);
  load = await firstFrame(browser, url);
  if (other) before.throttled = await throttledPlay(browser, other.url);
  throttled = await throttledPlay(browser, url);
  if (other) before.idle = await idleWakeups(browser, other.url);
  idle = await idleWakeups(browser, url);
} finally {
  await browser.close();
  server.close();
  other?.server.close();
}
const wire = { isolated: await firstVisitBytes(true), plain: await firstVisitBytes(false) };
const size = sizes();

console.log('frame: update + drawing at 540x960, ms (browser: mean / median / p95 of 300 frames)');
if (before) console.log(`  before: ${before.web.program}`);
console.log(`  browser: ${web.program}`);
const frameLine = (label, w, screen) => console.log(`  ${screen.padEnd(6)} native ${ms(native[screen])}   ${label} ${ms(w.work.mean)} /` +
  `${ms(w.work.median)} /${ms(w.work.p95)}   ratio ${(w.work.mean / native[screen]).toFixed(2)}x   whole page frame ${ms(w.page.median)} median`);
for (const screen of ['menu', 'board']) {
  if (before) frameLine('before ', before.web[screen], screen);
  frameLine(before ? 'browser' : 'browser', web[screen], screen);
}
console.log('download (raw / gzip -9 / brotli 11)');
console.log(`  .wasm        ${kb(size.wasm.raw)} ${kb(size.wasm.gzip)} ${kb(size.wasm.brotli)}`);
if (size.threaded) console.log(`  -mt.wasm     ${kb(size.threaded.raw)} ${kb(size.threaded.gzip)} ${kb(size.threaded.brotli)}`);
console.log(`  all ${String(size.files).padStart(2)} files ${kb(size.total.raw)} ${kb(size.total.gzip)} ${kb(size.total.brotli)}`);
console.log(`page load to first frame, median of 5: cold ${ms(load.cold)} ms, warm (cached) ${ms(load.warm)} ms`);
console.log(`first visit, bytes on the wire (the service worker's copies included): through serve-web ${kb(wire.isolated)}, ` +
  `from a host without the isolation headers ${kb(wire.plain)}`);
console.log(`page frames in random play with the CPU throttled ${THROTTLE}x (menu to board, 40 inputs), ms:`);
const playLine = (label, game, f) => console.log(f.error ? `  ${label}${game.padEnd(12)} failed: ${f.error}` :
  `  ${label}${game.padEnd(12)} p99 ${ms(f.p99)}   median ${ms(f.median)}   worst ${ms(f.worst)}   ` +
  `${f.p99 < 16.7 ? 'under' : 'OVER '} 16.7 ms   (${f.frames} frames)`);
for (const game of GAMES) {
  if (before) playLine('before ', game, before.throttled[game]);
  playLine(before ? 'now    ' : '', game, throttled[game]);
}
const wakes = (w) => `${(w.timer + w.frame + w.sound).toFixed(1).padStart(6)}/s (timers ${w.timer.toFixed(1)}, ` +
  `animation frames ${w.frame.toFixed(1)}, worklet messages ${w.sound.toFixed(1)}; sound ${w.state})`;
console.log('a page left alone, wakeups per second over 5 s:');
for (const [label, r] of [...(before ? [['before ', before.idle]] : []), [before ? 'now    ' : '', idle]]) {
  console.log(`  ${label}on a board          ${wakes(r.board)}`);
  console.log(`  ${label}on the pause panel  ${wakes(r.paused)}`);
}
console.log(`  the next sound after a rest: ${idle.woke.again ? `output resumed in ${idle.woke.ms?.toFixed(1)} ms` : 'did not wake the output'}`);

// The browser build against the native one, in one run:
//   node bench/web/frames.mjs [SITE_DIR] [NATIVE_BENCHMARKS]
// - frame time (update + drawing at 540 x 960) on the main menu and on a busy X2Blocks board,
//   in Chromium and natively (build/benchmarks, BM_AppFrame_*), and the whole page frame in the
//   browser (with presenting on the canvas);
// - the download: .wasm and all files, raw, gzip and brotli;
// - page load to the first frame drawn, cold (empty cache) and warm (offline cache);
// - the page's own frames in random play of each game with the CPU throttled 4x (a mid-range phone);
// - how often a page left alone wakes: its timers, animation frames and sound callbacks per second.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const { launch } = await import(join(root, 'web/lib/browser.mjs'));
const { serve } = await import(join(root, 'web/tools/serve.mjs'));
const { find, openGame, touch, waitForFirstFrame, waitFor, waitSettled } = await import(join(root, 'web/lib/game.mjs'));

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
    const v = Module.HEAPF64.subarray(p >> 3, (p >> 3) + 6);
    return { frames: v[0], mean: v[1], median: v[2], p95: v[3], worst: v[4], p99: v[5] };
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

// A page of a fresh context started on the busy preferences (past the first start's panels).
async function openBusy(context, url, viewport) {
  const page = await openGame(context, url, viewport);
  await page.evaluate((text) => {
    Module.FS.writeFile('/data/prefs.json', text);
    Module.brixora.sync();
    return Module.brixora.whenStored();
  }, busyPrefs);
  await page.reload();
  await waitForFirstFrame(page);
  return page;
}

async function browserFrames(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openBusy(context, url + '?seed=1', { width: 540, height: 960, deviceScaleFactor: 1 });
  const menuButton = await waitSettled(page, 'Games/X2BlocksButton');
  const menu = await measureScreen(page);
  await touch(page, menuButton);
  await touch(page, await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton'));
  await waitSettled(page, 'X2Blocks/Board/TapStrip');
  const board = await measureScreen(page);
  await context.close();
  return { menu, board };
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
  return { wasm: measure(['brixora.wasm']), total: measure(files), files: files.length };
}

// A first visit on a fresh profile as serve-web answers it: every byte the server sends, the
// service worker's copies included, until the worker holds the site.
async function firstVisitBytes() {
  const { server: own, url: at } = await serve(site);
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

// From the main menu into each game's board and random play there, the CPU throttled: the page's
// frames from the tap on the game's card to the end.
async function throttledPlay(browser, url) {
  const viewport = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true };
  const out = {};
  for (const [i, game] of GAMES.entries()) {
    const context = await browser.createBrowserContext();
    const page = await openBusy(context, url + '?seed=3&skipTutorials=1', viewport);
    const card = await waitSettled(page, `Games/${game}Button`, 30000);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    await page.evaluate(() => Module._brixora_web_frame_stats_reset());
    await touch(page, card);
    await touch(page, await waitSettled(page, 'PlayButton', 30000));
    await sleep(1500);
    await monkey(page, 40, random(i + 1), viewport);
    await sleep(1000);
    out[game] = await stats(page, 'brixora_web_frame_stats');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await context.close();
  }
  return out;
}

// Callbacks a page runs while left alone, counted from before its first script: timers, animation
// frames and the sound path's own (its feed, the worklet's reports). The page is touched once so
// sound may play, then left on the menu, and on a board, to settle before counting.
async function idleWakeups(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const counts = { timer: 0, frame: 0 };
    window.__wakes = counts;
    const wrap = (fn, key) => (typeof fn === 'function' ? function (...a) { counts[key]++; return fn.apply(this, a); } : fn);
    const st = window.setTimeout, si = window.setInterval, raf = window.requestAnimationFrame;
    window.setTimeout = (fn, ...a) => st(wrap(fn, 'timer'), ...a);
    window.setInterval = (fn, ...a) => si(wrap(fn, 'timer'), ...a);
    window.requestAnimationFrame = (fn) => raf(wrap(fn, 'frame'));
  });
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(url + '?seed=3&skipTutorials=1');
  await waitForFirstFrame(page);
  await page.evaluate((text) => {
    Module.FS.writeFile('/data/prefs.json', text);
    Module.brixora.sync();
    return Module.brixora.whenStored();
  }, busyPrefs);
  await page.reload();
  await waitForFirstFrame(page);
  const card = await waitSettled(page, 'Games/X2BlocksButton', 30000);
  const count = () => page.evaluate(() => ({ ...window.__wakes, sound: Module.brixora.audio.calls,
                                             state: Module.brixora.audio.ctx?.state }));
  const over = async (seconds) => {
    const a = await count();
    await sleep(seconds * 1000);
    const b = await count();
    return { timer: (b.timer - a.timer) / seconds, frame: (b.frame - a.frame) / seconds,
             sound: (b.sound - a.sound) / seconds, state: b.state };
  };
  await touch(page, card);  // lets the page make sound, and opens the card
  await touch(page, await waitSettled(page, 'PlayButton', 30000));
  await waitFor(page, 'PauseButton', () => true, 30000);
  await sleep(6000);
  const board = await over(5);
  // A sound after the rest: the pause button's click wakes the output again.
  const before = await page.evaluate(() => Module.brixora.audio.resumes);
  await touch(page, await find(page, 'PauseButton'));
  await sleep(1000);
  const woke = await page.evaluate((n) => ({ again: Module.brixora.audio.resumes > n, ms: Module.brixora.audio.resumeMs }), before);
  await sleep(6000);
  const paused = await over(5);
  await context.close();
  return { board, paused, woke };
}

const native = nativeFrames();
const { server, url } = await serve(site);
const browser = await launch();
let web, load, throttled, idle;
try {
  web = await browserFrames(browser, url);
  load = await firstFrame(browser, url);
  throttled = await throttledPlay(browser, url);
  idle = await idleWakeups(browser, url);
} finally {
  await browser.close();
  server.close();
}
const wire = await firstVisitBytes();
const size = sizes();

console.log('frame: update + drawing at 540x960, ms (browser: mean / median / p95 of 300 frames)');
for (const screen of ['menu', 'board']) {
  const w = web[screen];
  console.log(`  ${screen.padEnd(6)} native ${ms(native[screen])}   browser ${ms(w.work.mean)} /${ms(w.work.median)} /${ms(w.work.p95)}` +
    `   ratio ${(w.work.mean / native[screen]).toFixed(2)}x   whole page frame ${ms(w.page.median)} median`);
}
console.log('download (raw / gzip -9 / brotli 11)');
console.log(`  .wasm        ${kb(size.wasm.raw)} ${kb(size.wasm.gzip)} ${kb(size.wasm.brotli)}`);
console.log(`  all ${String(size.files).padStart(2)} files ${kb(size.total.raw)} ${kb(size.total.gzip)} ${kb(size.total.brotli)}`);
console.log(`page load to first frame, median of 5: cold ${ms(load.cold)} ms, warm (cached) ${ms(load.warm)} ms`);
console.log(`first visit through serve-web, bytes on the wire: ${kb(wire)} (the service worker's copies included)`);
console.log(`page frames in random play with the CPU throttled ${THROTTLE}x (menu to board, 40 inputs), ms:`);
for (const [game, f] of Object.entries(throttled)) {
  console.log(`  ${game.padEnd(12)} p99 ${ms(f.p99)}   median ${ms(f.median)}   worst ${ms(f.worst)}   ` +
    `${f.p99 < 16.7 ? 'under' : 'OVER'} 16.7 ms   (${f.frames} frames)`);
}
const wakes = (w) => `${(w.timer + w.frame + w.sound).toFixed(1).padStart(5)}/s (timers ${w.timer.toFixed(1)}, ` +
  `animation frames ${w.frame.toFixed(1)}, sound callbacks ${w.sound.toFixed(1)}; sound ${w.state})`;
console.log('a page left alone, callbacks per second over 5 s:');
console.log(`  on a board        ${wakes(idle.board)}`);
console.log(`  on the pause panel ${wakes(idle.paused)}`);
console.log(`  the next sound after a rest: ${idle.woke.again ? `output resumed in ${idle.woke.ms?.toFixed(1)} ms` : 'did not wake the output'}`);

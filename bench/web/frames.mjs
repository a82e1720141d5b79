// The browser build against the native one, in one run:
//   node bench/web/frames.mjs [SITE_DIR] [NATIVE_BENCHMARKS]
// - frame time (update + drawing at 540 x 960) on the main menu and on a busy X2Blocks board,
//   in Chromium and natively (build/benchmarks, BM_AppFrame_*), and the whole page frame in the
//   browser (with presenting on the canvas);
// - the download: .wasm and all files, raw, gzip and brotli;
// - page load to the first frame drawn, cold (empty cache) and warm (offline cache).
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

async function browserFrames(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, url + '?seed=1', { width: 540, height: 960, deviceScaleFactor: 1 });
  await page.evaluate((text) => {
    Module.FS.writeFile('/data/prefs.json', text);
    Module.brixora.sync();
    return Module.brixora.whenStored();
  }, busyPrefs);
  await page.reload();
  await waitForFirstFrame(page);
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

const native = nativeFrames();
const { server, url } = await serve(site);
const browser = await launch();
let web, load;
try {
  web = await browserFrames(browser, url);
  load = await firstFrame(browser, url);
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

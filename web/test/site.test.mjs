// The built site in the system's headless Chromium: played by touch on a phone-sized page, kept
// across reloads, drawn like the native build, and playable offline after the first visit, its
// legal texts included.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../tools/serve.mjs';
import { launch } from '../lib/browser.mjs';
import {
  find, openGame, readPrefs, touch, waitFor, waitForFirstFrame, waitGone, waitSettled, waitStorageQuiet,
} from '../lib/game.mjs';
import { compareImages, decodePng } from '../lib/png.mjs';

const SITE = resolve(process.env.BRIXORA_SITE || '../build-web/site');
const NATIVE = resolve(process.env.BRIXORA_BIN || '../build/brixora');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const centre = (r) => [r.x + r.w / 2, r.y + r.h / 2];

// Consent, a move on X2Blocks, a reload: the move is there again, and consent is not asked twice.
async function playAndReload(page) {
  assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'the loading cover stays after the first frame');
  const canvas = await page.$eval('#brixora', (c) => ({ w: c.width, h: c.height, css: c.clientWidth }));
  assert.deepEqual(canvas, { w: PHONE.width * 2, h: PHONE.height * 2, css: PHONE.width }, 'drawn at the pixel ratio');

  await touch(page, await waitSettled(page, 'WelcomePopup/Content/Frame/AcceptButton'));
  await waitGone(page, 'WelcomePopup/Content/Frame/AcceptButton');
  await touch(page, await waitSettled(page, 'Games/X2BlocksButton'));
  await touch(page, await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton'));
  await waitGone(page, 'Menu_X2Blocks/Content/Frame/PlayButton');
  const strip = await waitSettled(page, 'X2Blocks/Board/TapStrip');
  await touch(page, strip, 0.1, 0.5);  // the leftmost column

  // The first block landed alone: the score is its number.
  await waitFor(page, 'X2Blocks/TopBar/Score/Value', (s) => s.text !== '0');
  await sleep(1000);  // the counter runs up
  const score = await find(page, 'X2Blocks/TopBar/Score/Value');
  const block = await waitSettled(page, `X2Blocks/Board/Field/Block ${score.text}`);
  assert.ok(block.x < strip.x + strip.w / 5, 'the block is in the column touched');
  await waitStorageQuiet(page);  // the turn ends, is saved and reaches IndexedDB

  await page.reload();
  await waitForFirstFrame(page);
  assert.equal((await readPrefs(page)).TOS_Privacy_Brixora, 1);
  await sleep(1500);
  assert.equal(await find(page, 'WelcomePopup/Content/Frame/AcceptButton'), null, 'consent is asked once');
  await touch(page, await waitSettled(page, 'Games/X2BlocksButton'));
  await touch(page, await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton'));
  await waitFor(page, 'X2Blocks/TopBar/Score/Value', (s) => s.text === score.text);
  const kept = await waitSettled(page, `X2Blocks/Board/Field/Block ${score.text}`);
  assert.ok(Math.abs(kept.x - block.x) < 2 && Math.abs(kept.y - block.y) < 2, 'the block is where it landed');
}

describe('the web build', () => {
  let server, url, browser;
  before(async () => {
    assert.ok(existsSync(join(SITE, 'brixora.wasm')), `no site in ${SITE}: run make web`);
    ({ server, url } = await serve(SITE));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  // The page runs the threaded program where it is cross-origin isolated (serve-web's headers) and
  // the single-thread one on a host without them; each plays, keeps its move across a reload and
  // leaves only its own program in the offline cache.
  const PROGRAMS = [
    { isolated: true, program: 'brixora-mt', other: 'brixora' },
    { isolated: false, program: 'brixora', other: 'brixora-mt' },
  ];
  for (const { isolated, program, other } of PROGRAMS) {
    test(`is played by touch and keeps a move across a reload (${isolated ? 'isolated' : 'plain host'}: ${program})`, async () => {
      const host = isolated ? { url } : await serve(SITE, 0, '127.0.0.1', { isolated: false });
      const context = await browser.createBrowserContext();
      try {
        const page = await openGame(context, host.url + '?seed=7&skipTutorials=1', PHONE);
        assert.deepEqual(await page.evaluate(() => [window.crossOriginIsolated, Module.program]), [isolated, program]);
        await playAndReload(page);
        const cached = await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          for (let i = 0; i < 100 && !(await caches.keys()).length; ++i) await new Promise((r) => setTimeout(r, 100));
          const keys = await caches.keys();
          const files = await caches.open(keys[0]).then((c) => c.keys());
          return { caches: keys.length, files: files.map((r) => new URL(r.url).pathname.slice(1)) };
        });
        assert.equal(cached.caches, 1);
        assert.ok(cached.files.includes(program + '.wasm') && cached.files.includes('brixora.data'), cached.files.join());
        const others = [other + '.js', other + '.wasm'];
        assert.ok(!cached.files.some((f) => others.includes(f)), `the other program is cached: ${cached.files}`);
      } finally {
        await context.close();
        if (!isolated) host.server.close();
      }
    });
  }

  test('keeps a move when the page is left the moment it is saved', async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url + '?seed=7&skipTutorials=1', PHONE);
    try {
      // The daily reward may come up over the menu at any moment of a launch: it is closed
      // whenever it is there, and a touch it swallowed is made again.
      const closeDaily = async () => {
        if (!(await find(page, 'DailyRewardCloseButton'))) return false;
        await touch(page, await waitSettled(page, 'DailyRewardCloseButton'));
        await waitGone(page, 'DailyRewardCloseButton');
        await sleep(800);  // the popup's cover fades out
        return true;
      };
      const touchUntilGone = async (path) => {
        for (let tries = 0; tries < 4; ++tries) {
          await closeDaily();
          await touch(page, await waitSettled(page, path));
          try {
            await waitGone(page, path, 3000);
            return;
          } catch {
            // covered by the popup: again
          }
        }
        throw new Error(`'${path}' could not be touched`);
      };
      const openX2Blocks = async () => {
        await sleep(1500);
        await touchUntilGone('Games/X2BlocksButton');
        await touchUntilGone('Menu_X2Blocks/Content/Frame/PlayButton');
      };
      await touch(page, await waitSettled(page, 'WelcomePopup/Content/Frame/AcceptButton'));
      await waitGone(page, 'WelcomePopup/Content/Frame/AcceptButton');
      await openX2Blocks();
      await waitStorageQuiet(page);
      // The first write of the game's record after the tap reloads the page in the next task,
      // while a copy to IndexedDB is under way (as when anything else was written just before).
      await page.evaluate(() => {
        const busy = () => {
          Module.brixora.sync();
          if (!window.leaving) requestAnimationFrame(busy);
        };
        busy();
        const record = () => {
          try {
            const st = Module.FS.stat('/data/X2Blocks.journal');
            return st.mtime.getTime() + ':' + st.size;
          } catch {
            return '';
          }
        };
        const start = record();
        const written = Module.brixora.written;
        Module.brixora.written = function (path) {
          written.call(this, path);
          if (record() !== start) {
            Module.brixora.written = written;
            window.leaving = true;
            setTimeout(() => location.reload(), 0);
          }
        };
      });
      await touch(page, await waitSettled(page, 'X2Blocks/Board/TapStrip'), 0.1, 0.5);
      await page.waitForNavigation({ timeout: 15000 });
      await waitForFirstFrame(page);
      await openX2Blocks();
      await sleep(1500);
      const score = await find(page, 'X2Blocks/TopBar/Score/Value');
      assert.notEqual(score?.text ?? '0', '0', 'the move is kept');
    } finally {
      await context.close();
    }
  });

  test('draws its first screen like the native build', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'brixora-shot-'));
    try {
      writeFileSync(join(dir, 'shot.txt'), `wait 3\nscreenshot ${join(dir, 'native.png')}\n`);
      execFileSync(NATIVE, ['--headless', '--size', '540x960', '--seed', '1', '--data-dir', join(dir, 'data'),
        '--script', join(dir, 'shot.txt')], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
      const native = decodePng(readFileSync(join(dir, 'native.png')));

      const context = await browser.createBrowserContext();
      const page = await openGame(context, url + '?seed=1', { width: 540, height: 960, deviceScaleFactor: 1 });
      // Three seconds on the game's clock, as the native run's `wait 3`, however busy the machine.
      await page.waitForFunction(() => Module._brixora_web_clock() >= 3, { polling: 'raf', timeout: 60000 });
      const shot = Buffer.from(await page.screenshot({ type: 'png' }));
      // The page is cross-origin isolated, so its frames are drawn in bands on worker threads: the
      // same screen drawn at once on one thread has the very same pixels.
      const bands = await page.evaluate(() => {
        const p = Module._brixora_web_bands_check() >> 2;
        const [threads, used, differ] = Module.HEAP32.subarray(p, p + 3);
        return { program: Module.program, cores: navigator.hardwareConcurrency, threads, used, differ };
      });
      await context.close();
      assert.equal(bands.program, 'brixora-mt');
      if (bands.cores > 1) assert.ok(bands.threads > 1 && bands.used > 1, `drawn on one thread: ${JSON.stringify(bands)}`);
      assert.equal(bands.differ, 0, 'pixels differ between bands and one thread');
      if (process.env.BRIXORA_SHOT_DIR) writeFileSync(join(process.env.BRIXORA_SHOT_DIR, 'web-first.png'), shot);
      const web = decodePng(shot);

      assert.equal(web.width, native.width);
      assert.equal(web.height, native.height);
      const diff = compareImages(web, native);
      assert.ok(diff.meanDiff < 1 && diff.offShare < 0.01, `the screens differ: ${JSON.stringify(diff)}`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('fetches its remote settings through the browser', async () => {
    const remote = mkdtempSync(join(tmpdir(), 'brixora-remote-'));
    writeFileSync(join(remote, 'settings.json'), JSON.stringify({ origin: 'remote', TimeIntervalShowAds: 300 }));
    const { server: remoteServer, url: remoteUrl } = await serve(remote, 0, '127.0.0.1', { cors: true });
    const context = await browser.createBrowserContext();
    try {
      const page = await openGame(context, url, { width: 360, height: 640, deviceScaleFactor: 1 });
      // The endpoint is a run setting in the data folder, as on the desktop.
      await page.evaluate((endpoint) => {
        Module.FS.writeFile('/data/settings.json', JSON.stringify({ 'remoteSettings.url': endpoint }));
        Module.brixora.sync();
        return Module.brixora.whenStored();
      }, remoteUrl + 'settings.json');
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.reload();
      await waitForFirstFrame(page);
      for (let i = 0; i < 50 && !lines.some((l) => l.includes('remote settings: 300 s')); ++i) await sleep(100);
      assert.ok(lines.some((l) => l.includes('Interstitial interval from remote settings: 300 s')), lines.join('\n'));
    } finally {
      await context.close();
      remoteServer.close();
      rmSync(remote, { recursive: true, force: true });
    }
  });

  test('starts offline once it has been visited', async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url, { width: 360, height: 640, deviceScaleFactor: 1 });
    try {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.setOfflineMode(true);
      await page.reload();
      await waitForFirstFrame(page);
      // The cached page keeps its isolation headers: the threaded program runs offline too.
      assert.equal(await page.evaluate(() => Module.program), 'brixora-mt');
      assert.ok(await waitFor(page, 'Games/X2BlocksButton'));
      // The terms of use are shipped inside the site: they open offline, and the wheel scrolls them.
      await page.mouse.click(...centre(await waitSettled(page, 'WelcomePopup/Content/Frame/TermsLink')));
      const text = await waitSettled(page, 'LegalPanel/Content/Frame/TextWell/TextView/LegalText');
      const view = await find(page, 'LegalPanel/Content/Frame/TextWell/TextView');
      assert.ok(text.h > view.h, 'the whole text is laid out, taller than its view');
      await page.mouse.move(...centre(view));
      await page.mouse.wheel({ deltaY: 300 });
      const scrolled = await waitFor(page, 'LegalPanel/Content/Frame/TextWell/TextView/LegalText', (t) => t.y < text.y);
      assert.ok(text.y - scrolled.y > 20, 'the wheel moved the text up');
    } finally {
      await context.close();
    }
  });
});

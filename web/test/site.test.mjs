// The built site in the system's headless Chromium: played by touch on a phone-sized page, kept
// across reloads, drawn like the native build, and playable offline after the first visit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../tools/serve.mjs';
import { launch } from '../lib/browser.mjs';
import { find, openGame, readPrefs, touch, waitFor, waitForFirstFrame, waitGone, waitSettled } from '../lib/game.mjs';
import { compareImages, decodePng } from '../lib/png.mjs';

const SITE = resolve(process.env.BRIXORA_SITE || '../build-web/site');
const NATIVE = resolve(process.env.BRIXORA_BIN || '../build/brixora');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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

  test('is played by touch and keeps a move across a reload', async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url + '?seed=7', PHONE);
    try {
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

      let saved;
      for (let i = 0; i < 50 && !(saved?.X2Blocks && JSON.parse(saved.X2Blocks).score > 0); ++i) {
        await sleep(100);
        saved = await readPrefs(page);
      }
      const state = JSON.parse(saved.X2Blocks);
      assert.ok(state.field.some((v) => v > 0), 'the landed block is in the saved field');
      const score = await waitFor(page, 'X2Blocks/TopBar/Score/Value', (s) => s.text === String(state.score));
      await page.evaluate(() => Module.brixora.whenStored());

      await page.reload();
      await waitForFirstFrame(page);
      const reloaded = await readPrefs(page);
      assert.deepEqual(JSON.parse(reloaded.X2Blocks), state);
      assert.equal(reloaded.TOS_Privacy_Brixora, 1);
      await sleep(1500);
      assert.equal(await find(page, 'WelcomePopup/Content/Frame/AcceptButton'), null, 'consent is asked once');
      await touch(page, await waitSettled(page, 'Games/X2BlocksButton'));
      await touch(page, await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton'));
      await waitFor(page, 'X2Blocks/TopBar/Score/Value', (s) => s.text === score.text);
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
      await sleep(3000);
      const shot = Buffer.from(await page.screenshot({ type: 'png' }));
      await context.close();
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

  test('starts offline once it has been visited', async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url, { width: 360, height: 640, deviceScaleFactor: 1 });
    try {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.setOfflineMode(true);
      await page.reload();
      await waitForFirstFrame(page);
      assert.ok(await waitFor(page, 'Games/X2BlocksButton'));
    } finally {
      await context.close();
    }
  });
});

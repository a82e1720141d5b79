// The page's sound: after the first touch the mixer plays through our own AudioWorklet processor,
// which keeps taking blocks, rather than through the deprecated ScriptProcessorNode. In silence the
// output rests (suspended, nothing fed) and the page stops asking for frames; both wake again.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch } from '../lib/browser.mjs';
import { openGame, touch, waitGone, waitSettled } from '../lib/game.mjs';
import { serve } from '../tools/serve.mjs';

const SITE = resolve(process.env.BRIXORA_SITE || '../build-web/site');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

describe('the web build\'s sound', () => {
  let server, url, browser;
  before(async () => {
    assert.ok(existsSync(join(SITE, 'mixer-worklet.js')), `no site in ${SITE}: run make web`);
    ({ server, url } = await serve(SITE));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  test('plays through the AudioWorklet once a touch allows sound', async () => {
    const page = await openGame(browser, url + '?skipTutorials=1', PHONE);
    // Any touch lets a page make sound; one on the splash changes nothing else.
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    const state = () => page.evaluate(() => ({
      path: Module.brixora.audio.path, played: Module.brixora.audio.played, sent: Module.brixora.audio.sent,
    }));
    for (const end = Date.now() + 15000; (await state()).played === 0;) {
      assert.ok(Date.now() < end, `the sound never started: ${JSON.stringify(await state())}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    const first = await state();
    assert.equal(first.path, 'worklet');
    await new Promise((r) => setTimeout(r, 500));
    const later = await state();
    // Half a second at 44.1 or 48 kHz, and never more than a little queued ahead.
    assert.ok(later.played - first.played > 15000, `${later.played - first.played} frames in 0.5 s`);
    assert.ok(later.sent - later.played <= 2048 + 512 + 1024, `${later.sent - later.played} frames queued`);
    await page.close();
  });

  test('rests in silence and wakes with the next sound, as the frames do with input', async () => {
    const page = await openGame(browser, url + '?skipTutorials=1', PHONE);
    const state = () => page.evaluate(() => ({
      ctx: Module.brixora.audio.ctx?.state, resting: Module.brixora.audio.resting, timer: Module.brixora.audio.timer,
      resumes: Module.brixora.audio.resumes, played: Module.brixora.audio.played, frameRests: Module.brixora.view.rests,
    }));
    const until = async (what, ok, ms = 15000) => {
      for (const end = Date.now() + ms; ;) {
        const s = await state();
        if (ok(s)) return s;
        assert.ok(Date.now() < end, `${what}: ${JSON.stringify(s)}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    };
    try {
      await touch(page, await waitSettled(page, 'WelcomePopup/Content/Frame/AcceptButton'));
      await waitGone(page, 'WelcomePopup/Content/Frame/AcceptButton');
      await until('the sound never started', (s) => s.played > 0);
      const rested = await until('the output never rested', (s) => s.resting && s.ctx === 'suspended');
      assert.equal(rested.timer, 0, 'nothing feeds a resting output');
      assert.ok(rested.frameRests > 0, 'the frames never stopped on a still menu');
      // The card's click is the next sound: the output runs again and plays it.
      await touch(page, await waitSettled(page, 'Games/X2BlocksButton'));
      await waitSettled(page, 'Menu_X2Blocks/Content/Frame/PlayButton');
      const woke = await until('the next sound did not wake the output', (s) => s.ctx === 'running' && s.played > rested.played);
      assert.equal(woke.resumes, rested.resumes + 1);
      assert.ok(woke.frameRests > rested.frameRests, 'the frames stopped again once the card stood still');
    } finally {
      await page.close();
    }
  });

  test('falls back to the ScriptProcessorNode where AudioWorklet is missing', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
      delete window.AudioWorkletNode;
    });
    await page.setViewport(PHONE);
    await page.goto(url + '?skipTutorials=1');
    await page.waitForFunction(() => window.Module?.brixora?.audio.path != null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => Module.brixora.audio.path), 'script');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

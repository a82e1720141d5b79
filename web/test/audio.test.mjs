// The page's sound: after the first touch the mixer plays through our own AudioWorklet processor,
// which keeps taking blocks, rather than through the deprecated ScriptProcessorNode.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch } from '../lib/browser.mjs';
import { openGame } from '../lib/game.mjs';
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

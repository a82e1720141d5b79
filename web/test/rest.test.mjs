// A still page: when the rest's time runs out, the frame that is due runs in the timer's own task
// and rests again, so a page left alone wakes once for each due moment, not twice (the timer, then
// an animation frame).
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch } from '../lib/browser.mjs';
import { openGame, touch, waitGone, waitSettled } from '../lib/game.mjs';
import { serve } from '../tools/serve.mjs';

const SITE = resolve(process.env.BRIXORA_SITE || '../build-web/site');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('a page left alone', () => {
  let server, url, browser;
  before(async () => {
    ({ server, url } = await serve(SITE));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  test('runs each due frame from its timer and asks for no animation frame to do it', async () => {
    const page = await openGame(browser, url + '?skipTutorials=1', PHONE);
    try {
      await touch(page, await waitSettled(page, 'WelcomePopup/Content/Frame/AcceptButton'));
      await waitGone(page, 'WelcomePopup/Content/Frame/AcceptButton');
      await waitSettled(page, 'Games/X2BlocksButton');
      await sleep(2000);
      await page.evaluate(() => {
        window.__frames = 0;
        const raf = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (f) => { window.__frames++; return raf(f); };
      });
      const rests = () => page.evaluate(() => Module.brixora.view.rests);
      const before = await rests();
      // The menu's advertisement button looks every two seconds: three or so due moments.
      await sleep(6500);
      const woke = (await rests()) - before;
      const frames = await page.evaluate(() => window.__frames);
      assert.ok(woke >= 2, `the page rested again only ${woke} times in 6.5 s`);
      assert.ok(frames < woke, `${frames} animation frames for ${woke} due moments`);
    } finally {
      await page.close();
    }
  });
});

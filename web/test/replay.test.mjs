// A round recorded by the native build, sent as a link whose fragment holds it, plays the same in
// the browser with no server; a damaged link is refused on screen; nothing is stored either way.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../tools/serve.mjs';
import { launch } from '../lib/browser.mjs';
import { openGame, readPrefs, waitFor } from '../lib/game.mjs';

const SITE = resolve(process.env.BRIXORA_SITE || '../build-web/site');
const NATIVE = resolve(process.env.BRIXORA_BIN || '../build/brixora');
const VIEW = { width: 540, height: 960, deviceScaleFactor: 1 };
const ENV = { ...process.env, SDL_AUDIODRIVER: 'dummy' };

// Five launches up X2Blocks' columns, then a restart: the round is kept, and exported.
function recordRound(dir) {
  let script = 'wait 2\nclick AcceptButton\nwait 1\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\nwait 0.5\n';
  for (const x of [270, 120, 420, 270, 195]) script += `tap ${x} 640\nwait 1.2\n`;
  script += 'key escape\nwait 1\nclick RestartButton\nwait 0.5\nclick ConfirmButton\nwait 2\nquit\n';
  writeFileSync(join(dir, 'play.txt'), script);
  const data = join(dir, 'data');
  execFileSync(NATIVE, ['--headless', '--skip-tutorials', '--seed', '3', '--data-dir', data, '--script',
    join(dir, 'play.txt')], { stdio: 'ignore', env: ENV });
  const file = join(dir, 'round.brxr');
  execFileSync(NATIVE, ['--data-dir', data, '--export-replay', 'X2Blocks', file], { stdio: 'ignore', env: ENV });
  return file;
}

describe('a replay link', () => {
  let server, url, browser, dir, file, native;
  before(async () => {
    assert.ok(existsSync(join(SITE, 'brixora.wasm')), `no site in ${SITE}: run make web`);
    dir = mkdtempSync(join(tmpdir(), 'brixora-replay-'));
    file = recordRound(dir);
    native = execFileSync(NATIVE, ['--headless', '--replay', file], { env: ENV }).toString().trim();
    ({ server, url } = await serve(SITE));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
    rmSync(dir, { recursive: true, force: true });
  });

  test('plays the round as the native build does, storing nothing', async () => {
    const m = /^Played (\d+) of (\d+) moves of X2Blocks\. (The end of the round: \d+ points\.)$/.exec(native);
    assert.ok(m && m[1] === m[2] && +m[1] === 5, `the native build played it whole: ${native}`);
    const link = readFileSync(file).toString('base64url');
    const context = await browser.createBrowserContext();
    const page = await openGame(context, `${url}#replay=${link}`, VIEW);
    try {
      const status = await waitFor(page, 'ReplayViewer/Content/Bar/Status',
        (s) => s.text.includes('\n'), 60000);
      assert.equal(status.text, `Move ${m[2]} of ${m[2]}\n${m[3]}`);
      const prefs = await readPrefs(page);
      assert.equal(prefs.X2Blocks, undefined, 'the watched round is no game of the player\'s');
    } finally {
      await context.close();
    }
  });

  test('is refused on screen when it is damaged', async () => {
    const bytes = readFileSync(file);
    bytes[bytes.length - 6] ^= 0x40;
    const context = await browser.createBrowserContext();
    const page = await openGame(context, `${url}#replay=${bytes.toString('base64url')}`, VIEW);
    try {
      const status = await waitFor(page, 'ReplayViewer/Content/Bar/Status', (s) => s.text !== '', 30000);
      assert.equal(status.text, 'This replay is damaged or cut short.');
    } finally {
      await context.close();
    }
  });
});

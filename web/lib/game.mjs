// Drives the game page like a player: finds objects by path through the page's probe and touches
// them with real touch events from the DevTools protocol.
export async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.Module?.brixora?.view.firstFrameMs != null, { timeout: 60000 });
}

// { path, x, y, w, h, text } in page pixels of the first active object whose path ends with
// `path`, or null.
export async function find(page, path) {
  const json = await page.evaluate((p) => Module.ccall('brixora_web_find', 'string', ['string'], [p]), path);
  return json ? JSON.parse(json) : null;
}

export async function waitFor(page, path, accept = () => true, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = await find(page, path);
    if (found && accept(found)) return found;
    if (Date.now() > end) throw new Error(`'${path}' did not appear${found ? ` (last: ${JSON.stringify(found)})` : ''}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits until the object has kept its place for a moment (its show animation is over), as a
// player would before touching it.
export async function waitSettled(page, path, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = null, still = 0;
  for (;;) {
    const found = await find(page, path);
    const same = found && last && ['x', 'y', 'w', 'h'].every((k) => Math.abs(found[k] - last[k]) < 0.5);
    still = same ? still + 1 : 0;
    if (still >= 4) return found;
    if (Date.now() > end) throw new Error(`'${path}' did not settle${found ? '' : ' (not found)'}`);
    last = found;
    await new Promise((r) => setTimeout(r, 150));
  }
}

export async function waitGone(page, path, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (await find(page, path)) {
    if (Date.now() > end) throw new Error(`'${path}' is still there`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function touch(page, target, fx = 0.5, fy = 0.5) {
  await page.touchscreen.tap(target.x + target.w * fx, target.y + target.h * fy);
}

// The preferences file as the game wrote it into its data folder (IndexedDB behind it).
export async function readPrefs(page) {
  const text = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/prefs.json'));
    } catch {
      return null;
    }
  });
  return text ? JSON.parse(text) : {};
}

// Resolves once the game has written nothing new for a while and all of it is in IndexedDB.
export async function waitStorageQuiet(page, quietMs = 700, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const before = await page.evaluate(() => Module.brixora.whenStored().then(() => Module.brixora.storage.syncs));
    await new Promise((r) => setTimeout(r, quietMs));
    const after = await page.evaluate(() => Module.brixora.whenStored().then(() => Module.brixora.storage.syncs));
    if (after === before) return;
    if (Date.now() > end) throw new Error('the game keeps writing');
  }
}

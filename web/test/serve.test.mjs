// The site's own server: precompressed files go to browsers that take them, with the headers a
// cache needs; the rest get the file itself.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { precompress } from '../tools/precompress.mjs';
import { serve } from '../tools/serve.mjs';

function get(url, acceptEncoding, more = {}) {
  return new Promise((ok, fail) => {
    const headers = { ...(acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding }), ...more };
    request(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', fail).end();
  });
}

describe('serve-web', () => {
  const dir = mkdtempSync(join(tmpdir(), 'brixora-serve-'));
  const text = 'function mix() { return 0; }\n'.repeat(400);
  let server, url;
  before(async () => {
    writeFileSync(join(dir, 'brixora.js'), text);
    // Random bytes do not compress: no .br or .gz is written for them.
    writeFileSync(join(dir, 'icon.png'), randomBytes(600));
    assert.deepEqual(precompress(dir).sort(), ['brixora.js.br', 'brixora.js.gz']);
    ({ server, url } = await serve(dir));
  });
  after(() => {
    server?.close();
    rmSync(dir, { recursive: true, force: true });
  });

  test('sends the precompressed form the request takes, and the file itself otherwise', async () => {
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
      { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
      { accept: 'br;q=0, gzip;q=0.8', encoding: 'gzip', decode: gunzipSync },
      { accept: undefined, encoding: undefined, decode: (b) => b },
      { accept: 'identity', encoding: undefined, decode: (b) => b },
    ];
    for (const c of cases) {
      const r = await get(url + 'brixora.js', c.accept);
      assert.equal(r.status, 200, c.accept);
      assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
      assert.equal(r.headers['content-type'], 'text/javascript; charset=utf-8', c.accept);
      assert.equal(r.headers.vary, 'Accept-Encoding', c.accept);
      assert.equal(Number(r.headers['content-length']), r.body.length, c.accept);
      assert.equal(c.decode(r.body).toString(), text, c.accept);
      if (c.encoding) assert.ok(r.body.length < text.length / 5, `${c.accept}: ${r.body.length} bytes`);
    }
    // A copy already held is confirmed without its bytes; another encoding's tag is not that copy.
    const br = await get(url + 'brixora.js', 'br');
    const again = await get(url + 'brixora.js', 'br', { 'If-None-Match': br.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await get(url + 'brixora.js', 'gzip', { 'If-None-Match': br.headers.etag });
    assert.equal(other.status, 200);
    assert.equal(gunzipSync(other.body).toString(), text);
    const png = await get(url + 'icon.png', 'br, gzip');
    assert.equal(png.headers['content-encoding'], undefined);
    assert.equal(png.body.length, 600);
  });

  // Cross-origin isolated by default (the threaded program runs); as a plain static host when asked.
  test('sends the isolation headers unless told not to', async () => {
    const { server: plain, url: plainUrl } = await serve(dir, 0, '127.0.0.1', { isolated: false });
    try {
      for (const [at, isolated] of [[url, true], [plainUrl, false]]) {
        const r = await get(at + 'brixora.js', 'br');
        assert.equal(r.headers['cross-origin-opener-policy'], isolated ? 'same-origin' : undefined, at);
        assert.equal(r.headers['cross-origin-embedder-policy'], isolated ? 'require-corp' : undefined, at);
      }
    } finally {
      plain.close();
    }
  });
});

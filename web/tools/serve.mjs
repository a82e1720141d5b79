// A static file server for the built site, on loopback unless told otherwise:
//   node serve.mjs DIR [--port N] [--host ADDRESS] [--no-isolation]
// (port 0 picks a free one; the address is printed). Pages are served cross-origin isolated, so the
// threaded program runs; --no-isolation answers as a plain static host does, without those headers.
// The browser tests and the bench import serve(), which always stays on 127.0.0.1.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

import { ENCODINGS } from './precompress.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// The encodings the request accepts (a q of 0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The file itself, or its precompressed form beside it (FILE.br, FILE.gz) when the request takes it.
async function pick(file, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  for (const { name, suffix } of ENCODINGS) {
    if (!takes.has(name)) continue;
    try {
      return { body: await readFile(file + suffix), encoding: name };
    } catch {
      // not precompressed this way
    }
  }
  return { body: await readFile(file), encoding: null };
}

// Serves `roots` (first match wins) on `host`; resolves to { server, url }. `cors` lets pages of
// other origins read the files (a stand-in remote-settings endpoint). `isolated` sends the headers
// that make a page cross-origin isolated (shared memory for the drawing threads); what such a page
// fetches from elsewhere must then come with CORS, as remote settings do. A file with a
// precompressed form beside it is sent in it to a browser that accepts it.
const ISOLATION = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
export function serve(roots, port = 0, host = '127.0.0.1', { cors = false, isolated = true } = {}) {
  const dirs = (Array.isArray(roots) ? roots : [roots]).map((d) => resolve(d));
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      for (const dir of dirs) {
        let file = normalize(join(dir, path));
        if (file !== dir && !file.startsWith(dir + sep)) break;  // outside the site
        try {
          if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
          const { body, encoding } = await pick(file, req.headers['accept-encoding']);
          // A copy the browser holds is checked, not sent again: each of the threaded program's
          // workers loads the program's script once more as the page did.
          const tag = `"${createHash('sha1').update(body).digest('base64url').slice(0, 20)}"`;
          const same = String(req.headers['if-none-match'] || '').split(',').some((t) => t.trim() === tag);
          const headers = {
            'Cache-Control': 'no-cache',
            ETag: tag,
            Vary: 'Accept-Encoding',
            ...(cors ? { 'Access-Control-Allow-Origin': '*' } : {}),
            ...(isolated ? ISOLATION : {}),
          };
          if (same) {
            res.writeHead(304, headers);
            res.end();
            return;
          }
          res.writeHead(200, {
            'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
            'Content-Length': body.length,
            ...headers,
            ...(encoding ? { 'Content-Encoding': encoding } : {}),
          });
          res.end(req.method === 'HEAD' ? undefined : body);
          return;
        } catch {
          // try the next folder
        }
      }
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    } catch {
      res.writeHead(400);
      res.end();
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const i = args.indexOf('--port');
  const h = args.indexOf('--host');
  const port = i >= 0 ? Number(args[i + 1]) : 8080;
  const host = h >= 0 ? args[h + 1] : '127.0.0.1';
  const dir = args.find((a, k) => !a.startsWith('--') && !['--port', '--host'].includes(args[k - 1])) || 'build-web/site';
  const isolated = !args.includes('--no-isolation');
  const { url } = await serve(dir, port, host, { isolated });
  const where = host.startsWith('127.') || host === 'localhost' ? 'this machine only' : 'the network';
  const how = isolated ? 'threaded drawing' : 'single thread, no isolation headers';
  console.log(`Brixora is served at ${url} (${where}; ${how}). Ctrl-C stops.`);
}

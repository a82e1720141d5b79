// Writes FILE.br and FILE.gz beside each file of a folder, where they come out smaller, so a server
// can send them as they are (serve.mjs does):  node precompress.mjs DIR
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

export function precompress(dir) {
  const written = [];
  for (const name of readdirSync(dir)) {
    if (ENCODINGS.some((e) => name.endsWith(e.suffix))) continue;
    const file = join(dir, name);
    if (!statSync(file).isFile()) continue;
    const body = readFileSync(file);
    const packed = {
      '.br': brotliCompressSync(body, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
      }),
      '.gz': gzipSync(body, { level: 9 }),
    };
    for (const { suffix } of ENCODINGS) {
      // An image already compressed gains nothing: it is sent as it is.
      if (packed[suffix].length >= body.length) continue;
      writeFileSync(file + suffix, packed[suffix]);
      written.push(name + suffix);
    }
  }
  return written;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node precompress.mjs DIR');
    process.exit(2);
  }
  precompress(dir);
}

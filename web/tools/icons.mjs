// Draws the home-screen icons (the four tiles of icon.svg) as PNG files: node icons.mjs OUT_DIR
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const BACK = [0x16, 0x18, 0x33];
const TILES = [
  [10, 10, [0xff, 0x5d, 0x73]], [34, 10, [0xff, 0xb5, 0x47]],
  [10, 34, [0x4f, 0xd1, 0x7f]], [34, 34, [0x4a, 0xa3, 0xff]],
];

// Coverage of a rounded rectangle at a point, with a one-pixel soft edge.
function roundRect(px, py, x, y, w, h, r, pixel) {
  const dx = Math.max(x + r - px, 0, px - (x + w - r));
  const dy = Math.max(y + r - py, 0, py - (y + h - r));
  const d = Math.hypot(dx, dy) - r;
  return Math.min(1, Math.max(0, 0.5 - d / pixel));
}

// `inset` shrinks the drawing towards the centre (maskable icons keep their content in the middle).
function draw(size, { rounded, inset }) {
  const px = Buffer.alloc(size * size * 4);
  const unit = 64 / size;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const u = (x + 0.5) * unit, v = (y + 0.5) * unit;
      const a = rounded ? roundRect(u, v, 0, 0, 64, 64, 14, unit) : 1;
      let c = BACK.slice();
      const su = 32 + (u - 32) * inset, sv = 32 + (v - 32) * inset;
      for (const [tx, ty, col] of TILES) {
        const k = roundRect(su, sv, tx, ty, 20, 20, 5, unit * inset);
        c = c.map((ch, i) => ch + (col[i] - ch) * k);
      }
      const o = (y * size + x) * 4;
      px[o] = Math.round(c[0]);
      px[o + 1] = Math.round(c[1]);
      px[o + 2] = Math.round(c[2]);
      px[o + 3] = Math.round(a * 255);
    }
  }
  return png(size, size, px);
}

const CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(w, h, rgba) {
  const raw = Buffer.alloc((w * 4 + 1) * h);
  for (let y = 0; y < h; ++y) rgba.copy(raw, y * (w * 4 + 1) + 1, y * w * 4, (y + 1) * w * 4);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

const out = process.argv[2] || '.';
writeFileSync(join(out, 'icon-192.png'), draw(192, { rounded: true, inset: 1 }));
writeFileSync(join(out, 'icon-512.png'), draw(512, { rounded: true, inset: 1 }));
writeFileSync(join(out, 'icon-maskable-512.png'), draw(512, { rounded: false, inset: 1.25 }));

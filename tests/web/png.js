// The pixels of the PNG files the game writes, for the web version's tests; run as a program,
// compares the pixels of two such files: node png.js A.png B.png (exit 0 when they are equal).
"use strict";
const fs = require("fs");
const zlib = require("zlib");

// A PNG's pixels as 0x00RRGGBB, and an RGBA one's alpha apart (8-bit, not interlaced: what the
// batch and the game's artwork tools write).
function readPng(file) {
  const b = fs.readFileSync(file);
  let pos = 8, w = 0, h = 0, ctype = 0;
  const idat = [];
  while (pos < b.length) {
    const len = b.readUInt32BE(pos), type = b.toString("latin1", pos + 4, pos + 8);
    const body = b.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") { w = body.readUInt32BE(0); h = body.readUInt32BE(4); ctype = body[9]; }
    if (type === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const ch = ctype === 6 ? 4 : 3, stride = w * ch;
  const px = new Uint32Array(w * h);
  const alpha = ctype === 6 ? new Uint8Array(w * h) : null;   // RGBA: its transparency apart
  let prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= ch ? cur[i - ch] : 0, up = prev[i], c = i >= ch ? prev[i - ch] : 0;
      let v = x;
      if (f === 1) v += a;
      else if (f === 2) v += up;
      else if (f === 3) v += (a + up) >> 1;
      else if (f === 4) {
        const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < w; x++) px[y * w + x] = (cur[x * ch] << 16) | (cur[x * ch + 1] << 8) | cur[x * ch + 2];
    if (alpha) for (let x = 0; x < w; x++) alpha[y * w + x] = cur[x * 4 + 3];
    [prev, cur] = [cur, prev];
  }
  return { w, h, px, alpha };
}

module.exports = { readPng };

if (require.main === module) {
  const [a, b] = process.argv.slice(2).map(readPng);
  const same = a.w === b.w && a.h === b.h && a.px.every((v, i) => v === b.px[i]);
  if (!same) console.log("the pictures differ (" + a.w + "x" + a.h + " and " + b.w + "x" + b.h + ")");
  process.exit(same ? 0 : 1);
}

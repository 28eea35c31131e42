// The page's own code as a browser downloads it, gzipped: every file of
// web/dist but the engine (engine/: the worker, the Emscripten modules and
// their wasm) and the licence texts. Run after `make web`:
//   node web/scripts/page-size.mjs
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
const files = (dir) =>
  readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
let raw = 0;
let gzipped = 0;
for (const path of files(dist).sort()) {
  const name = relative(dist, path);
  if (/^(engine|licenses)\//.test(name)) continue;
  const bytes = readFileSync(path);
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`${name.padEnd(36)} ${(bytes.length / 1024).toFixed(1).padStart(7)} kB ${(packed / 1024).toFixed(1).padStart(7)} kB gzipped`);
}
console.log(`${'total'.padEnd(36)} ${(raw / 1024).toFixed(1).padStart(7)} kB ${(gzipped / 1024).toFixed(1).padStart(7)} kB gzipped`);

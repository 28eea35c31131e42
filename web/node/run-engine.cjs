// Runs a web build's engine module under Node.js, as the page's worker runs
// it: `node run-engine.cjs DIR EDITION [bench]`. With "bench" it runs the
// benchmark and prints its lines; otherwise it passes standard input to the
// engine line by line and prints what the engine writes.
'use strict';
const fs = require('fs');
const path = require('path');

const [dir, edition, mode] = process.argv.slice(2);
const base = path.resolve(dir, `quor_web${edition}`);
const factory = require(`${base}.js`);

factory({
  // This Emscripten's loader fetches the module by URL, which Node.js's
  // fetch cannot do for a file: give it the bytes.
  wasmBinary: fs.readFileSync(`${base}.wasm`),
  arguments: mode === 'bench' ? ['bench'] : [],
  print: (line) => process.stdout.write(line + '\n'),
  printErr: (line) => process.stderr.write(line + '\n'),
}).then((engine) => {
  if (mode === 'bench') return;
  const send = (text) => engine.ccall('quor_send_input', null, ['string'], [text]);
  let rest = '';
  process.stdin.on('data', (chunk) => {
    rest += chunk.toString();
    const cut = rest.lastIndexOf('\n') + 1;
    if (cut > 0) send(rest.slice(0, cut));
    rest = rest.slice(cut);
  });
  process.stdin.on('end', () => {
    if (rest) send(rest + '\n');
    engine.ccall('quor_send_input', null, ['number'], [0]);
  });
});

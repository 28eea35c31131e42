// Runs a web build's engine module under Node.js, as the page's worker runs
// it: `node run-engine.cjs DIR EDITION [bench]`. With "bench" it runs the
// benchmark and prints its lines; otherwise it passes standard input to the
// engine as it comes, through the same input feed as the worker, and prints
// what the engine writes.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [dir, edition, mode] = process.argv.slice(2);
const base = path.resolve(dir, `quor_web${edition}`);
const factory = require(`${base}.js`);

// The worker's input feed is a plain script (the worker loads it with
// importScripts); here it is run in this context, where it defines
// QuorInputFeed.
const feedScript = path.join(__dirname, '../public/engine/input-feed.js');
vm.runInThisContext(fs.readFileSync(feedScript, 'utf8'), { filename: feedScript });

factory({
  // This Emscripten's loader fetches the module by URL, which Node.js's
  // fetch cannot do for a file: give it the bytes.
  wasmBinary: fs.readFileSync(`${base}.wasm`),
  arguments: mode === 'bench' ? ['bench'] : [],
  print: (line) => process.stdout.write(line + '\n'),
  printErr: (line) => process.stderr.write(line + '\n'),
}).then((engine) => {
  if (mode === 'bench') return;
  const feed = globalThis.QuorInputFeed(engine);
  process.stdin.on('data', (bytes) => feed.send(bytes));
  process.stdin.on('end', () => feed.end());
});

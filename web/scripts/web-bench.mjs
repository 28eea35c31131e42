// `make web-bench`: the benchmark of the web build beside the native one,
// for the three editions: node counts (which must be the same: it is the
// same search) and speed, each run several times in turn, the median taken.
//   node scripts/web-bench.mjs --native ../build --engine ../build-web/web [--runs 3] [--hosts serve,static]
// Native: build/quorN bench. Node.js: the web build's module, in the
// Emscripten build folder (Node.js would read the copy in dist as an ES
// module, since web/ is one), run by node/run-engine.cjs. Chromium: the same module in the page's Web
// Worker, the page served by server/serve.mjs ("serve"), or by a plain static
// server under a subfolder, isolated by the page's service worker ("static");
// with both, each is run in turn and the static host's speed is also given
// as a share of serve's.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, startServer, startStaticServer } from '../tests/support.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const nativeDir = resolve(option('--native', join(web, '../build')));
const engineDir = resolve(option('--engine', join(web, '../build-web/web')));
const runs = Number(option('--runs', 3));
const hosts = option('--hosts', 'serve').split(',');
// The benchmark's node count of each edition, pinned in the search signature
// ("result <edition> bench <nodes> <line>").
const EXPECTED = Object.fromEntries(
  [...readFileSync(join(web, '../tests/signature.txt'), 'utf8').matchAll(/^result (\d+) bench (\d+) /gm)].map(
    (m) => [Number(m[1]), Number(m[2])],
  ),
);
if (Object.keys(EXPECTED).length !== 3) throw new Error('tests/signature.txt has no bench result for each edition');

function figures(text) {
  const nodes = /^Nodes: (\d+)$/m.exec(text);
  const nps = /^Nodes per second: (\d+)/m.exec(text);
  if (!nodes || !nps) throw new Error(`no benchmark figures in:\n${text}`);
  return { nodes: Number(nodes[1]), nps: Number(nps[1]) };
}

const runNative = (e) => figures(execFileSync(join(nativeDir, `quor${e}`), ['bench'], { encoding: 'utf8' }));
const runNode = (e) =>
  figures(
    execFileSync(process.execPath, [join(web, 'node/run-engine.cjs'), engineDir, String(e), 'bench'], {
      encoding: 'utf8',
    }),
  );

async function runChromium(page, e) {
  const text = await page.evaluate(
    (edition) =>
      new Promise((done, fail) => {
        const lines = [];
        const worker = new Worker(`engine/engine-worker.js?edition=${edition}&bench`);
        worker.onmessage = (event) => {
          if (typeof event.data === 'string') lines.push(event.data);
          else if (event.data && 'exit' in event.data) {
            worker.terminate();
            done(lines.join('\n'));
          }
        };
        worker.onerror = (event) => fail(new Error(event.message));
      }),
    e,
  );
  return figures(text);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launchBrowser();
const pages = [];
for (const host of hosts) {
  const server = host === 'static' ? await startStaticServer('quor') : await startServer();
  const { page } = await openPage(browser, server.url);
  pages.push({ host, server, page });
}

let wrong = false;
const extra = pages.length > 1 ? pages.slice(1).map((p) => `  Chromium (${p.host})`).join('') : '';
console.log('edition  nodes (native / Node.js / Chromium)       native nps   Node.js      Chromium' + extra);
for (const e of [1, 2, 3]) {
  const seen = { native: [], node: [], chromium: [] };
  const others = pages.slice(1).map(() => []);
  for (let r = 0; r < runs; ++r) {
    seen.native.push(runNative(e));
    seen.node.push(runNode(e));
    seen.chromium.push(await runChromium(pages[0].page, e));
    for (const [i, p] of pages.slice(1).entries()) others[i].push(await runChromium(p.page, e));
  }
  const nodes = Object.values(seen).map((list) => list[0].nodes);
  const same = [...Object.values(seen), ...others].every((list) => list.every((f) => f.nodes === EXPECTED[e]));
  if (!same) wrong = true;
  const nps = Object.fromEntries(Object.entries(seen).map(([k, list]) => [k, median(list.map((f) => f.nps))]));
  const share = (k) => `${((100 * nps[k]) / nps.native).toFixed(0)}%`;
  const otherText = others
    .map((list) => {
      const value = median(list.map((f) => f.nps));
      return `  ${value} ${((100 * value) / nps.native).toFixed(0)}% (${(value / nps.chromium).toFixed(2)} of ${pages[0].host})`;
    })
    .join('');
  console.log(
    `${e}        ${nodes.join(' / ')}${same ? '' : ' (expected ' + EXPECTED[e] + ')'}`.padEnd(50) +
      `${String(nps.native).padEnd(13)}${(nps.node + ' ' + share('node')).padEnd(13)}${nps.chromium} ${share('chromium')}` +
      otherText,
  );
}
console.log(`(median of ${runs} runs each; a share is the web build's speed as a part of native)`);
await browser.close();
for (const p of pages) p.server.close();
process.exit(wrong ? 1 : 0);

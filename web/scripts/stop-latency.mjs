// How soon a search ends after "stop", in headless Chromium: the time from
// the message to the worker until its "bestmove" (the engine itself), and
// from a click on the page's Stop (an analysis) or Move now (a game move of
// 10 s) until the page has moved on. Prints the median and the maximum of
// each, in milliseconds. With --max-ms N it fails (exit status 1) when any
// stop took longer than N ms: a stop that does not reach the search shows as
// seconds.
//   node scripts/stop-latency.mjs [--samples 15] [--max-ms N] [--hosts serve,static]   (web/dist must be built)
// The page is served by server/serve.mjs ("serve", the default), or by a
// plain static server under a subfolder, isolated by the page's service
// worker ("static"); with several hosts, each is measured in turn and each
// line names its host. One line per measure, in a fixed form
// ("NAME median X ms   max Y ms   (N stops)"); a run that cannot finish
// ends with a failure status instead of hanging.
import { clickAndDiscard, launchBrowser, openPage, startServer, startStaticServer } from '../tests/support.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const samples = Number(option('--samples', 15));
const boundMs = Number(option('--max-ms', Infinity));
const hosts = option('--hosts', 'serve').split(',');
const overBound = [];
const LIMIT_MS = 10 * 60 * 1000;
setTimeout(() => {
  console.error(`stop-latency: no result after ${LIMIT_MS / 60000} minutes`);
  process.exit(1);
}, LIMIT_MS).unref();
const FEN = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

let hostName = '';

function summary(name, times) {
  name = hostName ? `${name} (${hostName})` : name;
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${name.padEnd(hostName ? 56 : 44)} median ${median.toFixed(1).padStart(6)} ms   max ${sorted.at(-1).toFixed(1).padStart(6)} ms   (${times.length} stops)`);
  if (sorted.at(-1) > boundMs) overBound.push(name);
}

// "go infinite" on the worker, stopped after a varying time.
async function workerStops(page, edition) {
  return page.evaluate(
    ([edition, fen, samples]) =>
      new Promise((done) => {
        const worker = new Worker(`engine/engine-worker.js?edition=${edition}`);
        const times = [];
        let stoppedAt = 0;
        const next = () => {
          worker.postMessage(`position fen ${fen}\ngo infinite\n`);
          setTimeout(() => {
            stoppedAt = performance.now();
            worker.postMessage('stop\n');
          }, 150 + 70 * (times.length % 7));
        };
        worker.onmessage = (event) => {
          const line = event.data;
          if (line === 'uciok') next();
          if (typeof line === 'string' && line.startsWith('bestmove') && stoppedAt) {
            times.push(performance.now() - stoppedAt);
            stoppedAt = 0;
            if (times.length === samples) {
              worker.terminate();
              done(times);
            } else next();
          }
        };
        worker.postMessage('uci\n');
      }),
    [edition, FEN, samples],
  );
}

// A click on a button of the page while it is in `state`, and the time
// until it leaves that state.
function clickUntilStateLeaves(page, button, state) {
  return page.evaluate(
    ([button, state]) =>
      new Promise((done) => {
        const start = performance.now();
        const observer = new MutationObserver(() => {
          if (document.body.dataset.state !== state) {
            observer.disconnect();
            done(performance.now() - start);
          }
        });
        observer.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
        document.getElementById(button).click();
      }),
    [button, state],
  );
}

async function measure(browser, server) {
  const { page, context } = await openPage(browser, server.url);

  for (const edition of [1, 2, 3]) summary(`engine, edition ${edition}: stop to bestmove`, await workerStops(page, edition));

  await page.fill('#fen-input', FEN);
  await page.click('#set-fen');
  await page.waitForFunction(() => document.body.dataset.state === 'your-move');
  const analysis = [];
  for (let i = 0; i < samples; ++i) {
    await page.click('#analyse');
    await page.waitForFunction(() => document.body.dataset.state === 'analysing');
    await page.waitForTimeout(200 + 50 * (i % 5));
    analysis.push(await clickUntilStateLeaves(page, 'analyse', 'analysing'));
}
summary('page, edition 3: Stop of an analysis', analysis);

// The person plays Black: a position with White to move set up, Quor thinks.
await page.selectOption('#limit', 'movetime 10000');
await page.click('#new-black');
await page.waitForFunction(() => document.body.dataset.state === 'your-move');
const moves = [];
for (let i = 0; i < samples; ++i) {
  await page.fill('#fen-input', FEN);
  // The game before (Quor's move) is thrown away, as the page asks.
  await clickAndDiscard(page, '#set-fen');
  await page.waitForFunction(() => document.body.dataset.state === 'thinking');
  await page.waitForTimeout(200 + 50 * (i % 5));
  moves.push(await clickUntilStateLeaves(page, 'move-now', 'thinking'));
}
summary('page, edition 3: Move now during a 10 s move', moves);

await context.close();
}

const browser = await launchBrowser();
for (const host of hosts) {
  hostName = hosts.length > 1 ? host : '';
  const server = host === 'static' ? await startStaticServer('quor') : await startServer();
  await measure(browser, server);
  server.close();
}
await browser.close();
if (overBound.length > 0) {
  console.log(`over the bound of ${boundMs} ms: ${overBound.join('; ')}`);
  process.exitCode = 1;
}

// When the engine cannot run, the page says so in words and offers to
// restart it; the restarted engine goes on with the game where it stood.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  dragPiece,
  KEEP_WORKERS,
  moveList,
  openPage,
  screenshot,
  sharedServerAndBrowser,
  waitForState,
} from './support.mjs';

const shared = sharedServerAndBrowser();

// A middlegame out of the book, White to move at move 12.
const FEN = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

// A worker that loads and then says nothing at all.
const SILENT_WORKER = 'self.onmessage = () => {};';
// One that answers the handshake as Quor 3 does, then falls silent once a
// search begins.
const HANGING_WORKER = `
let searching = false;
self.onmessage = (event) => {
  for (const line of String(event.data).split('\\n')) {
    if (line === 'uci') ['id name Quor 3', 'uciok'].forEach((l) => postMessage(l));
    else if (line === 'isready' && !searching) postMessage('readyok');
    else if (line.startsWith('go')) searching = true;
  }
};`;

// What a person sees: the state, the words, and the Restart button.
async function trouble(page) {
  await waitForState(page, 'error', 60000);
  const shown = await page.isVisible('#restart-engine');
  return { text: await page.textContent('#engine-message'), restart: shown };
}

const LOAD_FAILURES = [
  ['its WebAssembly is missing', '**/quor_web3.wasm', (r) => r.fulfill({ status: 404, body: 'not found' })],
  [
    'its WebAssembly is corrupt',
    '**/quor_web3.wasm',
    (r) => r.fulfill({ status: 200, contentType: 'application/wasm', body: Buffer.from('\0asm garbage, not a module') }),
  ],
  ['its worker is missing', '**/engine-worker.js*', (r) => r.fulfill({ status: 404, body: 'not found' })],
];

for (const [what, pattern, handler] of LOAD_FAILURES) {
  test(`when ${what}, the page says Quor could not run, and Restart brings it back`, { timeout: 90000 }, async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block', viewport: { width: 360, height: 740 } });
    await context.route(pattern, handler);
    const page = await context.newPage();
    await page.goto(shared.server.url);
    const seen = await trouble(page);
    assert.match(seen.text, /Quor 3 could not run/);
    assert.ok(seen.restart, 'a Restart button is offered');
    assert.doesNotMatch(await page.textContent('#status'), /Loading/);
    if (what.includes('missing') && what.includes('WebAssembly')) await screenshot(page, 'engine-failed-phone');

    await context.unroute(pattern);
    await page.click('#restart-engine');
    await waitForState(page, 'your-move', 30000);
    assert.equal(await page.isVisible('#engine-trouble'), false);
    await page.selectOption('#limit', 'depth 4');
    await dragPiece(page, 'e2', 'e4');
    await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
    await context.close();
  });
}

const SILENCES = [
  ['in the handshake', SILENT_WORKER, /stopped answering \(no reply to "uci"/],
  ['during a search', HANGING_WORKER, /stopped answering \(no reply to "isready"/],
];

for (const [when, worker, words] of SILENCES) {
  test(`an engine that stops answering ${when} is found and reported`, { timeout: 90000 }, async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block' });
    // An isolated page runs only workers whose answer says it may.
    const headers = { 'Cross-Origin-Embedder-Policy': 'require-corp' };
    await context.route('**/engine-worker.js*', (r) => r.fulfill({ contentType: 'text/javascript', headers, body: worker }));
    const page = await context.newPage();
    // The page's timers run on a clock the test moves on, so the timeouts
    // need not be waited out.
    await page.clock.install();
    await page.goto(shared.server.url);
    if (worker === HANGING_WORKER) {
      await waitForState(page, 'your-move');
      await page.click('#analyse');
      await waitForState(page, 'analysing');
    }
    await page.clock.runFor(60000);
    const seen = await trouble(page);
    assert.match(seen.text, words);
    assert.ok(seen.restart);
    await context.close();
  });
}

test('an engine that ends, or whose worker vanishes while Quor thinks, is reported; Restart goes on with the game', { timeout: 90000 }, async () => {
  const context = await shared.browser.newContext({ serviceWorkers: 'block' });
  await context.addInitScript(KEEP_WORKERS);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.clock.install();
  await page.goto(shared.server.url);
  await waitForState(page, 'your-move');
  // Out of the book, whose moves come at once.
  await page.fill('#fen-input', FEN);
  await page.click('#set-fen');
  await waitForState(page, 'your-move');

  // The engine program ends (as on a fatal fault) while the person is to move.
  await page.evaluate(() => window.quorWorkers.at(-1).postMessage('quit\n'));
  const ended = await trouble(page);
  assert.match(ended.text, /Quor 3 has stopped/);
  assert.ok(ended.restart);
  await page.click('#restart-engine');
  await waitForState(page, 'your-move');

  // The worker is gone in the middle of Quor's think, without a word: the
  // check made every few seconds of a search finds it.
  await page.selectOption('#limit', 'movetime 1000');
  await dragPiece(page, 'a2', 'a3');
  await waitForState(page, 'thinking');
  await page.evaluate(() => window.quorWorkers.at(-1).terminate());
  await page.clock.runFor(30000);
  const vanished = await trouble(page);
  assert.match(vanished.text, /Quor 3 stopped answering \(no reply to "isready"/);
  assert.equal(await page.isEnabled('#move-now'), false);
  await screenshot(page, 'engine-vanished-desktop');

  // Restarted, Quor thinks again on the position and plays its move.
  await page.click('#restart-engine');
  await waitForState(page, 'thinking');
  await waitForState(page, 'your-move', 30000);
  const moves = await moveList(page);
  assert.equal(moves.length, 2);
  assert.equal(moves[0], 'a3');
  assert.deepEqual(errors, []);
  await context.close();
});

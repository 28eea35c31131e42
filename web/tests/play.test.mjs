// A real game on the page: clocks that run and hand Quor its time, a flag
// fall and what it means, resigning, a draw offer, a hint, a premove,
// sounds, the result banner, and the natural pace at a strength level.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickAndDiscard,
  dragPiece,
  KEEP_WORKERS,
  moveList,
  openPage,
  screenshot,
  setUpShown,
  sharedServerAndBrowser,
  waitForState,
} from './support.mjs';

const shared = sharedServerAndBrowser();

// A middlegame out of the book, White to move at move 12.
const MIDDLEGAME = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

// Records every line the page sends to the engine's worker.
async function spyOnEngine(page) {
  await page.addInitScript(() => {
    window.sentToEngine = [];
    const post = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...rest) {
      if (typeof message === 'string') window.sentToEngine.push(message.trim());
      return post.call(this, message, ...rest);
    };
  });
}

const sentToEngine = (page) => page.evaluate(() => window.sentToEngine);

async function pgnOf(page) {
  await page.click('#copy-pgn');
  return page.inputValue('#export');
}

function moveCount(page, n) {
  return page.waitForFunction((count) => document.querySelectorAll('#moves .san').length === count, n);
}

test('with a clock, both clocks run and Quor is given its time as a GUI gives it', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    width: 1280,
    height: 800,
    prepare: spyOnEngine,
  });
  await page.selectOption('#time-control', '3+2');
  await waitForState(page, 'your-move');
  assert.deepEqual(await page.locator('.player .time').allTextContents(), ['3:00', '3:00']);
  assert.ok(await page.isDisabled('#limit'), 'with a clock the fixed thinking time is not used');
  // The person's clock runs on their turn.
  await page.waitForFunction(() => document.querySelector('#player-bottom .time').textContent === '2:59');
  assert.equal(await page.textContent('#player-top .time'), '3:00');
  assert.equal(await page.locator('#player-bottom.running').count(), 1);

  await dragPiece(page, 'e2', 'e4');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  const go = (await sentToEngine(page)).filter((line) => line.startsWith('go ')).at(-1);
  const match = /^go wtime (\d+) btime (\d+) winc 2000 binc 2000$/.exec(go);
  assert.ok(match, go);
  // White had 3:00 less its think, plus the increment; Black all of it,
  // less the moment between White's move and the "go".
  const [wtime, btime] = [Number(match[1]), Number(match[2])];
  assert.ok(wtime > 170000 && wtime <= 182000, `wtime ${wtime}`);
  assert.ok(btime > 175000 && btime <= 180000, `btime ${btime}`);
  await screenshot(page, 'clocks-desktop');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a flag fall ends the game: a loss, or a draw when the other side cannot mate', { timeout: 120000 }, async () => {
  const cases = [
    // FEN, the person's side, who runs out of time, the result
    [null, 'white', 'person', '0-1', /Black wins on time/],
    ['4k3/8/8/8/8/8/8/3QK3 w - - 0 1', 'white', 'person', '1/2-1/2', /White's time ran out, but Black cannot mate/],
    [MIDDLEGAME, 'black', 'Quor', '0-1', /Black wins on time/],
  ];
  for (const [fen, side, flagged, result, text] of cases) {
    const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
      prepare: (p) => p.clock.install(),
    });
    await page.selectOption('#time-control', '3+2');
    if (side === 'black') await clickAndDiscard(page, '#new-black');
    await waitForState(page, 'your-move');
    if (fen) await setUpShown(page, fen);
    await waitForState(page, flagged === 'person' ? 'your-move' : 'thinking');
    await page.clock.fastForward('03:01');
    await waitForState(page, 'over');
    assert.match(await page.textContent('#result-banner .text'), text, String(fen));
    assert.equal(await page.textContent('#result-banner .result'), result.replace('1/2', '½').replace('1/2', '½'));
    const pgn = await pgnOf(page);
    assert.match(pgn, new RegExp(`\\[Result "${result}"\\]`));
    assert.match(pgn, /\[Termination "time forfeit"\]/);
    assert.match(await page.textContent(flagged === 'person' ? '#player-bottom .time' : '#player-top .time'), /^0:00\.0$/);
    if (fen === null) await screenshot(page, 'flag-fall');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('a flag that falls while the resign question is open decides the game', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    prepare: (p) => p.clock.install(),
  });
  await page.selectOption('#time-control', '3+2');
  await waitForState(page, 'your-move');
  await page.getByRole('button', { name: 'Resign' }).click();
  await page.clock.fastForward('03:01');
  await waitForState(page, 'over');
  await page.locator('#confirm').getByRole('button', { name: 'Resign' }).click();
  assert.equal(await page.textContent('#result-banner .text'), 'Black wins on time');
  assert.match(await pgnOf(page), /\[Termination "time forfeit"\]/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('while Quor cannot play, no one\'s clock runs', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    serviceWorkers: 'block',
    prepare: async (p) => {
      await p.addInitScript(KEEP_WORKERS);
      await p.clock.install();
    },
  });
  await page.selectOption('#time-control', '3+2');
  await waitForState(page, 'your-move');
  // The engine program ends (as on a fatal fault) on the person's turn.
  await page.evaluate(() => window.quorWorkers.at(-1).postMessage('quit\n'));
  await waitForState(page, 'error');
  const shown = await page.locator('.player .time').allTextContents();
  await page.clock.fastForward('05:00');
  assert.deepEqual(await page.locator('.player .time').allTextContents(), shown);
  assert.equal(await page.getAttribute('body', 'data-state'), 'error');
  await page.click('#restart-engine');
  await waitForState(page, 'your-move');
  assert.equal(await page.locator('#player-bottom.running').count(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('resigning asks first, then ends the game with the loss', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width: 360, height: 740 });
  await page.selectOption('#limit', 'depth 4');
  await waitForState(page, 'your-move');
  await page.getByRole('button', { name: 'Resign' }).click();
  await page.getByRole('button', { name: 'Keep playing' }).click();
  assert.equal(await page.getAttribute('body', 'data-state'), 'your-move');
  await page.getByRole('button', { name: 'Resign' }).click();
  await page.locator('#confirm').getByRole('button', { name: 'Resign' }).click();
  await waitForState(page, 'over');
  assert.equal(await page.textContent('#result-banner .text'), 'White resigns: Black wins');
  await page.evaluate(() => window.scrollTo(0, 0));
  await screenshot(page, 'resigned-phone');
  assert.match(await pgnOf(page), /\[Result "0-1"\]/);
  for (const name of ['Resign', 'Offer draw', 'Hint']) {
    assert.ok(await page.getByRole('button', { name }).isDisabled(), name);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('Quor answers a draw offer by its own score: it takes it when lost, declines it when not', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  // Level: Quor declines, and plays on.
  await page.getByRole('button', { name: 'Offer draw' }).click();
  await dragPiece(page, 'e2', 'e4');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  assert.equal(await page.textContent('#game-message'), 'Quor declines the draw.');

  // A rook against a bare king: Quor (Black) is lost, and takes the draw.
  await setUpShown(page, '4k3/8/8/8/8/8/8/R3K3 w - - 0 1');
  await waitForState(page, 'your-move');
  await page.getByRole('button', { name: 'Offer draw' }).click();
  await dragPiece(page, 'a1', 'a2');
  await waitForState(page, 'over');
  assert.equal(await page.textContent('#result-banner .text'), 'Draw agreed');
  assert.match(await pgnOf(page), /\[Result "1\/2-1\/2"\]/);
  assert.deepEqual(await moveList(page), ['Ra2']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hint draws Quor\'s move as an arrow, and the PGN says it was taken', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  // White mates at once with Ra8: a hint has one move to find.
  await setUpShown(page, '6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1');
  await waitForState(page, 'your-move');
  await page.getByRole('button', { name: 'Hint' }).click();
  await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('Hint: '));
  assert.equal(await page.textContent('#status'), 'Hint: Ra8#');
  assert.equal(await page.locator('cg-container svg.cg-shapes line').count(), 1);
  await screenshot(page, 'hint');
  await dragPiece(page, 'a1', 'a8');
  await waitForState(page, 'over');
  assert.equal(await page.locator('cg-container svg.cg-shapes line').count(), 0);
  const pgn = await pgnOf(page);
  assert.match(pgn, /1\. Ra8# \{hint taken: Quor suggested Ra8#\} 1-0/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a move made on Quor\'s turn is a premove, played as soon as Quor has moved', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'movetime 3000');
  await setUpShown(page, MIDDLEGAME);
  await waitForState(page, 'your-move');
  await dragPiece(page, 'a2', 'a3');
  await waitForState(page, 'thinking');
  // h3-h4 stays legal whatever Black answers (no black man can reach h4).
  await dragPiece(page, 'h3', 'h4');
  // (The board draws at the next animation frame.)
  await page.waitForFunction(() => document.querySelectorAll('cg-board square.current-premove').length === 2);
  await moveCount(page, 3);
  const moves = await moveList(page);
  assert.equal(moves[2], 'h4');
  await waitForState(page, 'thinking');
  assert.deepEqual(errors, []);
  await context.close();
});

test('move sounds are off until switched on, and made on the page without files', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    prepare: (p) =>
      p.addInitScript(() => {
        window.notesPlayed = 0;
        const create = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function () {
          window.notesPlayed += 1;
          return create.call(this);
        };
      }),
  });
  await page.selectOption('#limit', 'depth 4');
  assert.equal(await page.isChecked('#sounds'), false);
  await dragPiece(page, 'e2', 'e4');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  assert.equal(await page.evaluate(() => window.notesPlayed), 0);
  await page.check('#sounds');
  await dragPiece(page, 'd2', 'd4');
  await moveCount(page, 4);
  await waitForState(page, 'your-move');
  // The person's move and Quor's reply.
  assert.ok((await page.evaluate(() => window.notesPlayed)) >= 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test('at a strength level Quor takes a natural time over its move', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.waitForSelector('#strength-label:not([hidden])');
  await page.selectOption('#limit', 'depth 4');
  await page.selectOption('#strength', { index: (await page.locator('#strength option').count()) - 1 });
  await setUpShown(page, MIDDLEGAME);
  await waitForState(page, 'your-move');
  assert.equal(await page.isChecked('#pace'), true);
  await dragPiece(page, 'a2', 'a3');
  const moved = Date.now();
  await moveCount(page, 2);
  // At least the shortest natural wait (a few hundred milliseconds).
  assert.ok(Date.now() - moved >= 300, `Quor answered in ${Date.now() - moved} ms`);
  assert.deepEqual(errors, []);
  await context.close();
});

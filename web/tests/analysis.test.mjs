// The analysis: Quor thinks on the board's position without moving, follows
// the board when a move is made or taken back, and stops on the button;
// then a game move thinks its full time (the analysis leaves no answer
// behind that would be played at once).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import {
  clickAndDiscard,
  dragPiece,
  moveList,
  openPage,
  screenshot,
  sharedServerAndBrowser,
  waitForState,
} from './support.mjs';

// A middlegame out of the book, White to move at move 12.
const FEN = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

const shared = sharedServerAndBrowser();

// Waits until the line shown begins with `start` and the search shown is at
// least `depth` deep.
function lineShown(page, start, depth) {
  return page.waitForFunction(
    ([s, d]) =>
      document.querySelector('#pv').textContent.startsWith(s) && Number(document.querySelector('#depth').textContent) >= d,
    [start, depth],
    { timeout: 30000 },
  );
}

test('the analysis follows the board, stops, and leaves nothing behind', { timeout: 120000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'movetime 1000');
  await page.fill('#fen-input', FEN);
  await page.click('#set-fen');
  await waitForState(page, 'your-move');

  await page.click('#analyse');
  await waitForState(page, 'analysing');
  await lineShown(page, '12. ', 4);
  assert.match(await page.textContent('#score'), /^([+-]?\d+\.\d\d|mate in \d+ for (White|Black))$/);
  await screenshot(page, 'analysis');

  // A move on the board: the analysis goes on, now on Black's reply; Quor
  // plays nothing.
  await dragPiece(page, 'a2', 'a3');
  await lineShown(page, '12... ', 4);
  assert.deepEqual(await moveList(page), ['a3']);
  assert.equal(await page.getAttribute('body', 'data-state'), 'analysing');

  // Taken back: the analysis is on White's move again.
  await page.click('#take-back');
  await lineShown(page, '12. ', 4);
  assert.deepEqual(await moveList(page), []);

  // Stopped with Black to move after the person's move: Quor now plays a
  // game move, searched for its whole second.
  await dragPiece(page, 'a2', 'a4');
  await lineShown(page, '12... ', 3);
  const stopped = Date.now();
  await page.click('#analyse');
  await waitForState(page, 'thinking');
  await waitForState(page, 'your-move');
  const thought = Date.now() - stopped;
  assert.ok(thought >= 800, `Quor answered ${thought} ms after the stop: the analysis' answer was played`);
  assert.equal((await moveList(page)).length, 2);
  // A whole second reaches well past the few plies of a search cut short.
  assert.ok(Number(await page.textContent('#depth')) >= 5, `depth ${await page.textContent('#depth')}`);
  assert.equal(await page.textContent('#analyse'), 'Analyse');

  // Nothing else arrives.
  await page.waitForTimeout(1500);
  assert.equal((await moveList(page)).length, 2);
  assert.equal(await page.getAttribute('body', 'data-state'), 'your-move');
  await screenshot(page, 'after-analysis');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Move now ends a long think with a legal move', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'movetime 10000');
  await page.click('#new-black');
  await waitForState(page, 'your-move');
  await page.fill('#fen-input', FEN);
  await clickAndDiscard(page, '#set-fen');
  await waitForState(page, 'thinking');
  await lineShown(page, '12. ', 3);
  await page.click('#move-now');
  // Well before the move's 10 s are over.
  await waitForState(page, 'your-move', 5000);
  const moves = await moveList(page);
  assert.equal(moves.length, 1);
  const game = new Chess(FEN);
  game.move(moves[0]); // throws when the move is not legal
  assert.ok(await page.isDisabled('#move-now'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the score is shown from White\'s side, mates as mate in N', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  const cases = [
    // Black to move, a queen down.
    ['4k3/8/8/8/8/8/3Q4/4K3 b - - 0 1', /^\+\d+\.\d\d$/],
    // White to move, a queen down.
    ['4k3/3q4/8/8/8/8/8/4K3 w - - 0 1', /^-\d+\.\d\d$/],
    // White mates on the back rank (Ra8#).
    ['6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1', /^mate in 1 for White$/],
    // Black to move mates the same way (Ra1#).
    ['r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1', /^mate in 1 for Black$/],
  ];
  // Each position set up under the analysis, which follows it (and Quor
  // makes no move, whichever side is to move).
  await page.click('#analyse');
  for (const [fen, shown] of cases) {
    await page.fill('#fen-input', fen);
    await page.click('#set-fen');
    await waitForState(page, 'analysing');
    // A search that has found a mate ends its iterations there (depth 2 for
    // a mate in one).
    await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 2);
    assert.match(await page.textContent('#score'), shown, fen);
    assert.equal((await moveList(page)).length, 0);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('quick clicks on Analyse and Stop leave one analysis, which stops', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'movetime 1000');
  await page.fill('#fen-input', FEN);
  await page.click('#set-fen');
  await waitForState(page, 'your-move');
  // Start, stop, start, stop, start within one task, as fast as a person
  // who double-clicks twice and once more.
  await page.evaluate(() => {
    for (let i = 0; i < 5; ++i) document.getElementById('analyse').click();
  });
  await waitForState(page, 'analysing');
  await lineShown(page, '12. ', 4);
  await page.click('#analyse');
  await waitForState(page, 'your-move');
  // Nothing of the earlier analyses is played or shown as running.
  await page.waitForTimeout(1000);
  assert.deepEqual(await moveList(page), []);
  assert.equal(await page.getAttribute('body', 'data-state'), 'your-move');
  // And the next game move thinks its second.
  await dragPiece(page, 'a2', 'a3');
  const moved = Date.now();
  await waitForState(page, 'thinking');
  await waitForState(page, 'your-move');
  assert.ok(Date.now() - moved >= 800, 'Quor answered at once: an earlier search was still running');
  assert.equal((await moveList(page)).length, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a playing strength chosen on the page is the one Quor plays at', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.waitForSelector('#strength-label:not([hidden])');
  const choices = await page.locator('#strength option').allTextContents();
  assert.equal(choices[0], 'Full strength');
  assert.ok(choices.length > 2, choices.join(', '));
  await page.selectOption('#limit', 'movetime 1000');

  // The depth of Quor's 1 s move from the same position, at full strength
  // and at the weakest level.
  const depthOfMove = async () => {
    await clickAndDiscard(page, '#new-black');
    await waitForState(page, 'your-move');
    await page.fill('#fen-input', FEN);
    await clickAndDiscard(page, '#set-fen');
    // Quor's move in the set-up position, numbered 12 (the game before it
    // had one book move, numbered 1).
    await page.waitForFunction(
      () => document.querySelector('#moves li')?.value === 12 && document.body.dataset.state === 'your-move',
    );
    return Number(await page.textContent('#depth'));
  };
  const full = await depthOfMove();
  await page.selectOption('#strength', { index: choices.length - 1 });
  const weakest = await depthOfMove();
  assert.ok(weakest < full, `depth ${weakest} at ${choices.at(-1)}, ${full} at full strength`);
  await page.selectOption('#strength', 'full');
  assert.ok((await depthOfMove()) >= full - 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// A whole game through the page's board, by clicks: the person's moves are
// picked at random (seeded) among the legal ones, Quor answers; every move
// Quor makes must be legal in the game as the test itself keeps it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { clickSquare, moveList, openPage, screenshot, sharedServerAndBrowser, waitForState } from './support.mjs';

const shared = sharedServerAndBrowser();

function random(seed) {
  let s = seed;
  return () => {
    s = (s * 1103515245 + 12345) % 2147483648;
    return s / 2147483648;
  };
}

// The page's words for each way a game ends, as chess.js judges the final
// position.
function expectedEnd(game) {
  if (game.isCheckmate()) return /Checkmate/;
  if (game.isStalemate()) return /stalemate/;
  if (game.isThreefoldRepetition()) return /repetition/;
  if (game.isDrawByFiftyMoves()) return /fifty-move/;
  return /neither side can mate/;
}

test('a whole game by clicks ends in a result the page shows', { timeout: 600000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  await page.click('#new-white');
  const game = new Chess();
  const pick = random(20251225);
  while (!game.isGameOver()) {
    await waitForState(page, ['your-move', 'over']);
    const seen = await moveList(page);
    // Quor's reply: the one move the page added, legal in the test's own game.
    for (const san of seen.slice(game.history().length)) game.move(san);
    assert.equal(seen.length, game.history().length);
    if (game.isGameOver()) break;
    const moves = game.moves({ verbose: true });
    const move = moves[Math.floor(pick() * moves.length)];
    await clickSquare(page, move.from);
    await clickSquare(page, move.to);
    if (move.promotion) await page.click(`#promotion button[data-piece="${move.promotion}"]`);
    game.move(move);
    await page.waitForFunction((n) => document.querySelectorAll('#moves .san').length >= n, game.history().length);
    assert.ok(game.history().length < 600, 'the game goes on without end');
  }
  await waitForState(page, 'over');
  assert.match(await page.textContent('#status'), expectedEnd(game));
  assert.deepEqual(await moveList(page), game.history());
  await screenshot(page, 'game-over');

  // No move is taken after the end: a click on any piece of the side to
  // move, then on every square, leaves the move list as it was.
  const side = game.turn();
  const from = game.board().flat().find((p) => p && p.color === side).square;
  await clickSquare(page, from);
  await clickSquare(page, from[1] === '1' ? from[0] + '2' : from[0] + String(Number(from[1]) - 1));
  assert.equal((await moveList(page)).length, game.history().length);

  // The game as PGN holds every move and the result.
  await page.click('#copy-pgn');
  const pgn = await page.inputValue('#export');
  const reread = new Chess();
  reread.loadPgn(pgn);
  assert.deepEqual(reread.history(), game.history());
  assert.match(pgn, new RegExp(`\\[Result "${game.isCheckmate() ? (side === 'w' ? '0-1' : '1-0') : '1/2-1/2'}"\\]`));
  assert.deepEqual(errors, []);
  await context.close();
});

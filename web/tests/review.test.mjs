// A game brought in and looked over: PGN import (pasted, from a file, one
// game of several, a refused one with its reason), the move list one walks,
// the review with its graph and marks, the annotated PGN, and the link that
// shows the game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { dragPiece, moveList, openPage, screenshot, sharedServerAndBrowser, waitForState } from './support.mjs';

const shared = sharedServerAndBrowser();
// The screen the screenshots are judged on, beside the phone's 360x740.
const DESKTOP = { width: 1280, height: 800 };

// Black's third move lets White mate at once: 3...Nf6?? 4.Qxf7#. Any move
// that guards f7 (or blocks the queen) was better.
const SCHOLARS_MATE = '[Event "Club"]\n[White "Ann"]\n[Black "Bob"]\n[Result "1-0"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n';
const SECOND_GAME = '[Event "Blitz"]\n[White "Cy"]\n[Black "Di"]\n[Result "*"]\n\n1. d4 d5 2. c4 e6 *\n';

// Loads the game chosen in the import dialog; a game in progress on the
// page is given up for it when the page asks.
async function loadImported(page) {
  await page.click('#import-load');
  await page.waitForFunction(() => !document.querySelector('#import-dialog[open]'));
  if (await page.locator('#confirm[open]').count()) await page.click('#confirm .yes');
}

async function pasteGame(page, text, choice) {
  await page.getByRole('button', { name: 'Import PGN' }).click();
  await page.fill('#pgn-input', text);
  if (choice !== undefined) await page.selectOption('#pgn-choice', String(choice));
  await loadImported(page);
}

async function boardFen(page) {
  await page.click('#copy-fen');
  return page.inputValue('#export');
}

// The position after the first `ply` moves of a game given in SAN.
function fenAfter(sans, ply) {
  const game = new Chess();
  for (const san of sans.slice(0, ply)) game.move(san);
  return game.fen();
}

test('import: one game of two, from a paste or a file; a refused PGN says why', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await page.getByRole('button', { name: 'Import PGN' }).click();
  await page.fill('#pgn-input', `${SCHOLARS_MATE}\n${SECOND_GAME}`);
  const titles = await page.locator('#pgn-choice option').allTextContents();
  assert.deepEqual(titles, ['1. Ann – Bob (Club, 1-0)', '2. Cy – Di (Blitz)']);
  await screenshot(page, 'import-choice');
  await page.selectOption('#pgn-choice', '1');
  await loadImported(page);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 4);
  assert.deepEqual(await moveList(page), ['d4', 'd5', 'c4', 'e6']);
  // The game's own tags come with it.
  await page.click('#copy-pgn');
  assert.match(await page.inputValue('#export'), /\[White "Cy"\]/);

  // A file holding one game.
  await page.getByRole('button', { name: 'Import PGN' }).click();
  await page.setInputFiles('#pgn-file', { name: 'club.pgn', mimeType: 'application/x-chess-pgn', buffer: Buffer.from(SCHOLARS_MATE) });
  await page.waitForFunction(() => document.querySelector('#pgn-input').value.includes('Qxf7#'));
  await loadImported(page);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 7);
  await waitForState(page, 'over');
  assert.match(await page.textContent('#status'), /Checkmate: White wins/);

  // An illegal move and a position that is none: the dialog stays, with
  // chess.js's reason; the game on the board stays too.
  for (const [text, reason] of [
    ['1. e4 e5 2. Ke3 Nc6 *', /Ke3/],
    ['[SetUp "1"]\n[FEN "8/8/8/8/8/8/8/8 w - - 0 1"]\n\n1. e4 *', /king/i],
  ]) {
    await page.getByRole('button', { name: 'Import PGN' }).click();
    await page.fill('#pgn-input', text);
    await page.click('#import-load');
    await page.waitForFunction(() => document.querySelector('#import-message').textContent !== '');
    const message = await page.textContent('#import-message');
    assert.match(message, /cannot be read/, text);
    assert.match(message, reason, text);
    assert.ok(await page.locator('#import-dialog[open]').count());
    await page.getByRole('button', { name: 'Cancel' }).click();
    assert.equal((await moveList(page)).length, 7);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('the move list: a click, the arrow keys and Home/End walk the game; a move played earlier is a new line', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await pasteGame(page, SECOND_GAME);
  const sans = ['d4', 'd5', 'c4', 'e6'];
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 4);
  const moves = page.getByRole('list', { name: 'Moves' });

  await moves.getByRole('button', { name: 'd5' }).click();
  await page.waitForFunction(() => document.querySelector('#moves [aria-current]')?.textContent === 'd5');
  assert.equal(await boardFen(page), fenAfter(sans, 2));
  // The keys, and the buttons under the list for a touch screen.
  const walk = page.getByRole('group', { name: 'Walk the moves' });
  for (const [key, ply] of [
    ['ArrowLeft', 1],
    ['ArrowRight', 2],
    ['Home', 0],
    ['ArrowLeft', 0],
    ['End', 4],
    ['ArrowRight', 4],
    ['Previous move', 3],
    ['First position', 0],
    ['Next move', 1],
    ['Last move', 4],
  ]) {
    if (/ /.test(key)) await walk.getByRole('button', { name: key }).click();
    else await page.locator('body').press(key);
    await page.waitForFunction((p) => {
      const current = document.querySelector('#moves [aria-current]');
      return (current ? Number(current.dataset.ply) : 0) === p;
    }, ply);
    assert.equal(await boardFen(page), fenAfter(sans, ply), key);
  }

  // The person took the side to move at the game's end, White. After
  // 1.d4 it is Black's move: the board only shows it.
  await page.selectOption('#limit', 'depth 4');
  await moves.getByRole('button', { name: 'd4' }).click();
  await waitForState(page, 'viewing');
  // After 1...d5 another move than 2.c4 replaces the rest; Quor answers it.
  await moves.getByRole('button', { name: 'd5' }).click();
  await waitForState(page, 'your-move');
  assert.match(await page.textContent('#status'), /After 1\.\.\. d5/);
  await screenshot(page, 'walk-earlier');
  await dragPiece(page, 'g1', 'f3');
  await page.waitForFunction(() => {
    const sans = [...document.querySelectorAll('#moves .san')].map((m) => m.textContent);
    return sans[2] === 'Nf3' && sans.length === 4;
  });
  await waitForState(page, 'your-move');
  const list = await moveList(page);
  assert.deepEqual(list.slice(0, 3), ['d4', 'd5', 'Nf3']);
  assert.ok(new Chess(fenAfter(list, 3)).moves().includes(list[3]), `Quor's ${list[3]} is legal`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a review marks the blunder, draws the graph, and exports the annotated game', { timeout: 120000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await pasteGame(page, SCHOLARS_MATE);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 7);
  await page.selectOption('#review-limit', 'depth 6');
  await page.getByRole('button', { name: 'Review game' }).click();
  await page.getByRole('button', { name: 'Copy annotated PGN' }).waitFor({ timeout: 60000 });
  const graph = page.getByRole('img', { name: 'Evaluation graph' });
  // Eight positions: the start and one after each move.
  assert.equal(await page.getAttribute('#review-progress', 'value'), '8');
  assert.equal(await page.getAttribute('#review-progress', 'max'), '8');

  // 3...Nf6 is a blunder; the mate that follows and White's moves are not.
  const marked = await page.$$eval('#moves .move', (cells) =>
    cells.filter((c) => c.querySelector('.mark')).map((c) => c.textContent),
  );
  assert.ok(marked.includes('Nf6??'), marked.join(' '));
  assert.ok(!marked.some((m) => m.startsWith('Qxf7#')), marked.join(' '));
  // At the final mate the bar is all White's.
  const bar = page.getByRole('meter', { name: /Evaluation/ });
  assert.equal(await bar.getAttribute('aria-valuenow'), '100');
  assert.match(await bar.getAttribute('aria-valuetext'), /White has mated/);
  await page.waitForTimeout(400); // the bar's slide
  await screenshot(page, 'review');

  // A click on the graph's left end goes to the start, on its right end to the mate.
  const clickGraph = async (end) => {
    await graph.scrollIntoViewIfNeeded();
    const box = await graph.boundingBox();
    await page.mouse.click(end === 'left' ? box.x + 2 : box.x + box.width - 2, box.y + box.height / 2);
  };
  await clickGraph('left');
  await page.waitForFunction(() => !document.querySelector('#moves [aria-current]'));
  assert.equal(await boardFen(page), new Chess().fen());
  await clickGraph('right');
  await page.waitForFunction(() => document.querySelector('#moves [aria-current]')?.textContent === 'Qxf7#');

  // The annotated PGN: chess.js reads the same game back; Nf6 carries ??,
  // a comment, and a variation whose first move saves Black from the mate.
  await page.getByRole('button', { name: 'Copy annotated PGN' }).click();
  const pgn = await page.inputValue('#export');
  const reread = new Chess();
  reread.loadPgn(pgn);
  assert.deepEqual(reread.history(), ['e4', 'e5', 'Qh5', 'Nc6', 'Bc4', 'Nf6', 'Qxf7#']);
  assert.match(pgn, /\[White "Ann"\]/);
  assert.match(pgn, /\[Annotator "Quor \d \(depth 6 a position\)"\]/);
  assert.match(pgn, /1\. e4 \{ [+-]\d+\.\d\d \}/);
  const variation = /3\.\.\. Nf6\?\? \{[^}]*Blunder[^}]*\} \( 3\.\.\. (\S+)/.exec(pgn.replace(/\n/g, ' '));
  assert.ok(variation, pgn);
  const better = new Chess('r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3');
  better.move(variation[1]);
  assert.ok(!better.moves().some((m) => m.endsWith('#')), `${variation[1]} leaves a mate in one`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a review can be stopped, and keeps what it found', { timeout: 120000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await pasteGame(page, SCHOLARS_MATE);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 7);
  await page.selectOption('#review-limit', 'movetime 3000');
  await page.getByRole('button', { name: 'Review game' }).click();
  await waitForState(page, 'reviewing');
  assert.ok(await page.getByRole('button', { name: 'Analyse' }).isDisabled());
  await page.waitForFunction(() => Number(document.querySelector('#review-progress').value) >= 1, null, { timeout: 10000 });
  await screenshot(page, 'review-running');
  await page.getByRole('button', { name: 'Stop review' }).click();
  await page.getByRole('button', { name: 'Copy annotated PGN' }).waitFor({ timeout: 5000 });
  assert.ok(await page.getByRole('img', { name: 'Evaluation graph' }).isVisible());
  assert.match(await page.textContent('#review-summary'), /of 8 positions reviewed/);
  assert.ok(await page.getByRole('button', { name: 'Analyse' }).isEnabled());
  await waitForState(page, 'over');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a link shows the game at the move it was copied, or a position alone', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await pasteGame(page, SECOND_GAME);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 4);
  await page.locator('body').press('ArrowLeft');
  await page.getByRole('button', { name: 'Copy link' }).click();
  const link = await page.inputValue('#export');
  assert.equal(page.url(), link);

  const opened = await openPage(shared.browser, link);
  await opened.page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 4);
  assert.deepEqual(await moveList(opened.page), ['d4', 'd5', 'c4', 'e6']);
  assert.equal(await boardFen(opened.page), fenAfter(['d4', 'd5', 'c4', 'e6'], 3));
  await opened.context.close();

  const fen = '8/P6k/8/8/8/8/8/K7 w - - 0 1';
  const position = await openPage(shared.browser, `${shared.server.url}#fen=${encodeURIComponent(fen)}`);
  await waitForState(position.page, 'your-move');
  assert.equal(await boardFen(position.page), fen);
  assert.deepEqual(await moveList(position.page), []);
  // The address keeps the link while the page shows it, and drops it once
  // the game moves on.
  assert.match(position.page.url(), /#fen=/);
  await position.page.selectOption('#limit', 'depth 4');
  await dragPiece(position.page, 'a7', 'a8');
  await position.page.click('#promotion button[data-piece="q"]');
  await position.page.waitForFunction(() => document.querySelectorAll('#moves .san').length >= 1);
  assert.doesNotMatch(position.page.url(), /#/);
  await position.context.close();

  // A link to a position the engine refuses starts the page as usual, and says why.
  const refused = await openPage(shared.browser, `${shared.server.url}#fen=${encodeURIComponent('4k3/8/8/8/8/8/8/4R2K w - - 0 1')}`);
  await refused.page.waitForFunction(() => document.querySelector('#fen-message').textContent !== '');
  assert.match(await refused.page.textContent('#fen-message'), /cannot be set up/);
  assert.equal(await boardFen(refused.page), new Chess().fen());
  await refused.context.close();
  assert.deepEqual([...errors, ...opened.errors, ...position.errors, ...refused.errors], []);
  await context.close();
});

test('on a phone the import, the review and its graph fit the screen', { timeout: 120000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width: 360, height: 740 });
  const fits = () => page.evaluate(() => document.documentElement.scrollWidth <= 360);
  await page.getByRole('button', { name: 'Import PGN' }).click();
  await page.fill('#pgn-input', `${SCHOLARS_MATE}\n${SECOND_GAME}`);
  const dialog = await page.locator('#import-dialog').boundingBox();
  assert.ok(dialog.x >= 0 && dialog.x + dialog.width <= 360, `dialog at ${dialog.x}..${dialog.x + dialog.width}`);
  await screenshot(page, 'phone-import');
  await loadImported(page);
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 7);
  await page.selectOption('#review-limit', 'depth 6');
  await page.getByRole('button', { name: 'Review game' }).click();
  await page.getByRole('button', { name: 'Copy annotated PGN' }).waitFor({ timeout: 60000 });
  await page.getByRole('list', { name: 'Moves' }).getByRole('button', { name: /^Nf6/ }).click();
  assert.ok(await fits());
  const graph = await page.getByRole('img', { name: 'Evaluation graph' }).boundingBox();
  assert.ok(graph.x >= 0 && graph.x + graph.width <= 360);
  await page.getByRole('img', { name: 'Evaluation graph' }).scrollIntoViewIfNeeded();
  await page.waitForTimeout(400); // the bar's slide
  await screenshot(page, 'phone-review');
  assert.deepEqual(errors, []);
  await context.close();
});

// The board and the game controls: legal moves only, shown when a piece is
// picked up; promotion; a refused position; take-back; playing Black; the
// page on a phone-sized screen and without a network once loaded.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { Chess } from 'chess.js';
import { test } from 'node:test';
import {
  clickAndDiscard,
  clickSquare,
  dragPiece,
  moveList,
  openPage,
  screenshot,
  sharedServerAndBrowser,
  shotDir,
  waitForState,
} from './support.mjs';

const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

const shared = sharedServerAndBrowser();

async function pageFen(page) {
  await page.click('#copy-fen');
  return page.inputValue('#export');
}

async function setUp(page, fen) {
  await page.fill('#fen-input', fen);
  await page.click('#set-fen');
}

test('the board shows and takes legal moves only, and takes one back', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');

  // A knight picked up shows its two squares; the pawn's two steps too.
  // (The board draws at the next animation frame.)
  await clickSquare(page, 'g1');
  await page.waitForFunction(() => document.querySelectorAll('cg-board square.move-dest').length === 2);
  await clickSquare(page, 'g1');
  await page.waitForFunction(() => document.querySelectorAll('cg-board square.move-dest').length === 0);

  // A pawn dragged three squares goes back where it stood.
  await dragPiece(page, 'e2', 'e5');
  assert.deepEqual(await moveList(page), []);
  assert.equal(await pageFen(page), START);

  // A legal drag is played, Quor answers, and take-back returns to the
  // start: the person's move and Quor's reply both go.
  await dragPiece(page, 'e2', 'e4');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
  await waitForState(page, 'your-move');
  assert.equal((await moveList(page))[0], 'e4');
  await page.click('#take-back');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 0);
  assert.equal(await pageFen(page), START);
  await page.waitForFunction(() => document.querySelectorAll('cg-board square.last-move').length === 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a promotion is the piece the person chooses', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  await setUp(page, '8/P6k/8/8/8/8/8/K7 w - - 0 1');
  await waitForState(page, 'your-move');
  await dragPiece(page, 'a7', 'a8');
  await page.waitForSelector('#promotion:not([hidden])');
  await screenshot(page, 'promotion');
  await page.click('#promotion button[data-piece="n"]');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length >= 1);
  assert.equal((await moveList(page))[0], 'a8=N');

  // A new game while the choice is open closes it: no promotion is left
  // waiting to be played in the new game.
  await setUp(page, '8/P6k/8/8/8/8/8/K7 w - - 0 1');
  await waitForState(page, 'your-move');
  await dragPiece(page, 'a7', 'a8');
  await page.waitForSelector('#promotion:not([hidden])');
  await page.click('#new-white');
  await page.waitForSelector('#promotion', { state: 'hidden' });
  assert.equal(await pageFen(page), START);
  assert.deepEqual(errors, []);
  await context.close();
});

test('an impossible position is refused with the reason, and the game stays', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  const cases = [
    // The engine's reason, in the one form the page gives every refusal.
    ['8/8/8/8/8/8/8/8 w - - 0 1', /: White has no king, not one\.$/],
    ['4k3/8/8/8/8/8/8/4R2K w - - 0 1', /: Black is in check with White to move\.$/],
    ['4k3/8/8/8/8/8/8/3KK3 w - - 0 1', /: White has two kings, not one\.$/],
    ['4k2P/8/8/8/8/8/8/4K3 w - - 0 1', /: a pawn on h8, which no pawn can reach or stay on\.$/],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 x', /: the move number must be a whole number, not x\.$/],
    ['hello', /: the board must be eight ranks of eight squares/],
  ];
  for (const [fen, message] of cases) {
    await setUp(page, fen);
    await page.waitForFunction(() => document.querySelector('#fen-message').textContent !== '');
    const text = await page.textContent('#fen-message');
    assert.match(text, /^This position cannot be set up: /, fen);
    assert.match(text, message, fen);
    assert.doesNotMatch(text, /illegal position|bad FEN|Invalid FEN/, fen);
    assert.equal(await pageFen(page), START, fen);
    await page.fill('#fen-input', '');
    await setUp(page, START);
    await page.waitForFunction(() => document.querySelector('#fen-message').textContent === '');
  }
  // FEN text may stop after any field, the rest given as a game's start.
  // (Two bare kings: the game is drawn as soon as it is set up.)
  await setUp(page, '4k3/8/8/8/8/8/8/4K3 b');
  await waitForState(page, 'over');
  assert.equal(await page.textContent('#fen-message'), '');
  assert.equal(await pageFen(page), '4k3/8/8/8/8/8/8/4K3 b - - 0 1');
  assert.deepEqual(errors, []);
  await context.close();
});

test('playing Black flips the board and Quor opens', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  await page.click('#new-black');
  await waitForState(page, 'your-move');
  assert.equal(await page.locator('.cg-wrap.orientation-black').count(), 1);
  const moves = await moveList(page);
  assert.equal(moves.length, 1);
  assert.match(await pageFen(page), / b KQkq/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('each edition can be chosen, and the chosen one answers', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  assert.equal(await page.textContent('#engine-name'), 'Quor 3');
  for (const edition of ['1', '2']) {
    await page.selectOption('#edition', edition);
    await page.waitForFunction((e) => document.querySelector('#engine-name').textContent === `Quor ${e}`, edition);
    await clickAndDiscard(page, '#new-white');
    await waitForState(page, 'your-move');
    await dragPiece(page, 'd2', 'd4');
    await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('the book is inside the build: the first moves come from it, unsearched', async () => {
  const book = (await readFile(join(shotDir, '..', '..', 'book.txt'), 'utf8'))
    .split('\n')
    .filter(Boolean)
    .map((line) => line.split(' '));
  // The game's moves in coordinates, as the book writes them.
  const coordinates = async (page) => {
    const game = new Chess();
    for (const san of await moveList(page)) game.move(san);
    return game.history({ verbose: true }).map((m) => m.from + m.to);
  };
  const inBook = (moves) => book.some((line) => moves.every((m, i) => line[i] === m));

  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'movetime 10000');
  await page.click('#new-black');
  // Far sooner than a 10 s search: the book's move comes with the score of a
  // short search of that move alone (three plies), not a search of its own.
  const shallow = async () => Number(await page.textContent('#depth')) <= 3;
  await waitForState(page, 'your-move', 5000);
  assert.ok(await shallow(), 'a book move is scored by a short search only');
  const [opening] = await coordinates(page);
  assert.ok(inBook([opening]), `Quor's first move ${opening} is in the book`);

  // The person answers with a book move; Quor's reply continues a book line.
  const answer = book.find((line) => line[0] === opening && line.length > 2)[1];
  await dragPiece(page, answer.slice(0, 2), answer.slice(2, 4));
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 3, null, { timeout: 5000 });
  const moves = await coordinates(page);
  assert.ok(inBook(moves), `${moves.join(' ')} is a book line`);
  assert.ok(await shallow(), 'a book move is scored by a short search only');
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a phone-sized screen the board fits, and the page works offline once loaded', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width: 390, height: 844 });
  const box = await page.locator('cg-board').boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= 390, `board at ${box.x}..${box.x + box.width}`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390));
  await screenshot(page, 'phone');

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'your-move', null, { timeout: 30000 });
  await page.selectOption('#limit', 'depth 4');
  await dragPiece(page, 'd2', 'd4');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
  const offlineErrors = errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e));
  assert.deepEqual(offlineErrors, []);
  await context.close();
});

test('served without cross-origin isolation where no service worker may add it, the page says why Quor cannot run', async () => {
  // A plain static server, as a person might put the folder on, in a
  // browser that allows the page no service worker.
  const dist = join(shotDir, '..', 'dist');
  const plain = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    try {
      const body = await readFile(join(dist, path === '/' ? 'index.html' : path));
      const type = path.endsWith('.js') ? 'text/javascript' : path.endsWith('.css') ? 'text/css' : 'text/html';
      response.writeHead(200, { 'Content-Type': type });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => plain.listen(0, '127.0.0.1', resolve));
  const { page, context } = await openPage(shared.browser, `http://127.0.0.1:${plain.address().port}/`, {
    serviceWorkers: 'block',
  });
  assert.equal(await page.getAttribute('body', 'data-state'), 'error');
  assert.match(await page.textContent('#status'), /cross-origin isolation/);
  await context.close();
  plain.close();
});

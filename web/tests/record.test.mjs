// The game model: walking the moves, playing on from an earlier ply, and
// the game read back from coordinates and from PGN.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { Record } from '../src/record.js';

const sans = (record) => record.moves.map((m) => m.san);

test('a move at an earlier ply replaces the rest; the recorded next move only steps on', () => {
  const record = new Record();
  for (const san of ['e4', 'e5', 'Nf3', 'Nc6']) assert.ok(record.play(san));
  record.goTo(2);
  assert.equal(record.fen(), 'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2');
  assert.equal(record.lastMove().san, 'e5');

  // The same move as the game's next one keeps the game.
  assert.ok(record.play({ from: 'g1', to: 'f3' }));
  assert.deepEqual(sans(record), ['e4', 'e5', 'Nf3', 'Nc6']);
  assert.equal(record.ply, 3);

  // Another one is a new line: what followed goes.
  record.goTo(2);
  assert.ok(record.play('Bc4'));
  assert.deepEqual(sans(record), ['e4', 'e5', 'Bc4']);
  assert.ok(record.atEnd());

  // An illegal move changes nothing.
  assert.equal(record.play('Qxf7'), null);
  assert.deepEqual(sans(record), ['e4', 'e5', 'Bc4']);
  assert.deepEqual(record.uciMoves(), ['e2e4', 'e7e5', 'f1c4']);
  assert.deepEqual(record.uciMoves(1), ['e2e4']);
});

test('the position at the cursor knows the moves before it: a repetition counts', () => {
  const record = new Record();
  for (const san of ['Nf3', 'Nf6', 'Ng1', 'Ng8', 'Nf3', 'Nf6', 'Ng1', 'Ng8', 'e4']) record.play(san);
  record.goTo(8);
  assert.ok(record.game().isThreefoldRepetition());
  record.goTo(9);
  assert.ok(!record.game().isThreefoldRepetition());
  // The cursor clamps to the game.
  record.goTo(99);
  assert.equal(record.ply, 9);
  record.goTo(-1);
  assert.equal(record.ply, 0);
});

test('a game from coordinates stops before an illegal move; one from PGN keeps its set-up and tags', () => {
  const fromUci = Record.fromUci(undefined, ['e2e4', 'e7e5', 'e1e3', 'g1f3'], 1);
  assert.deepEqual(sans(fromUci), ['e4', 'e5']);
  assert.equal(fromUci.ply, 1);

  const promotion = Record.fromUci('8/P6k/8/8/8/8/8/K7 w - - 0 1', ['a7a8n']);
  assert.deepEqual(sans(promotion), ['a8=N']);

  const fen = '8/P6k/8/8/8/8/8/K7 w - - 0 1';
  const chess = new Chess();
  chess.loadPgn(`[White "A"]\n[Black "B"]\n[SetUp "1"]\n[FEN "${fen}"]\n\n1. a8=Q Kg6 *`);
  const record = Record.fromChess(chess);
  assert.equal(record.setup, fen);
  assert.deepEqual(sans(record), ['a8=Q', 'Kg6']);
  const again = new Chess();
  again.loadPgn(record.pgn({ Result: '*' }));
  assert.equal(again.getHeaders().White, 'A');
  assert.equal(again.getHeaders().FEN, fen);
  assert.deepEqual(again.history(), ['a8=Q', 'Kg6']);

  // Played on, the game is no longer the one whose result the tags gave.
  const decided = new Chess();
  decided.loadPgn('[Result "1-0"]\n\n1. e4 e5 1-0');
  const playedOn = Record.fromChess(decided);
  playedOn.goTo(1);
  playedOn.play('e5');
  assert.equal(playedOn.headers.Result, '1-0');
  playedOn.play('Nf3');
  assert.equal(playedOn.headers.Result, undefined);
});

// The pieces of a review that need no browser: which moves are marked, the
// annotated moves chess.js reads back, games split out of one PGN text, and
// the link's fragment read back into the same game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { Record } from '../src/record.js';
import { marksOf } from '../src/review.js';
import { annotatedMovetext } from '../src/annotate.js';
import { readGame, splitGames } from '../src/pgnimport.js';
import { linkFragment, recordFromFragment } from '../src/share.js';

const cp = (value) => ({ kind: 'cp', value });

test('a move is marked by the expected score it loses, not by pawns', () => {
  // One move each time, from the start (White) or after 1.e4 (Black).
  const cases = [
    // [mover, score before, score after (White's side), Quor's best, mark]
    ['w', 0, -60, 'd2d4', 'inaccuracy'], // half a pawn at equality
    ['w', 0, -120, 'd2d4', 'mistake'], // a pawn
    ['w', 0, -250, 'd2d4', 'blunder'], // a piece
    ['w', 20, 0, 'd2d4', undefined], // a fifth of a pawn
    ['w', 900, 700, 'd2d4', undefined], // two pawns, but still winning
    ['b', -900, -500, 'c7c5', 'mistake'], // Black throws four pawns of a won game
    ['b', 0, 300, 'e7e5', undefined], // the move Quor found best is never marked
    ['w', 0, { kind: 'mate', value: -3 }, 'd2d4', 'blunder'], // walks into a mate
  ];
  for (const [mover, before, after, best, expected] of cases) {
    const record = new Record();
    if (mover === 'b') record.play('e4');
    record.play(mover === 'w' ? 'e4' : 'e5');
    const entries = mover === 'w' ? [] : [{ score: cp(30) }];
    entries.push({ score: cp(before), best }, { score: typeof after === 'number' ? cp(after) : after });
    const marks = marksOf(record, entries);
    assert.equal(marks[record.length]?.name, expected, `${mover} ${before} → ${JSON.stringify(after)}`);
  }
});

test('the annotated moves of a game that starts with Black to move read back in chess.js', () => {
  // After 1.e4 e5 2.Nf3 Nc6 3.Bc4.
  const blackFirst = new Record('r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3');
  for (const san of ['Nd4', 'Nxe5', 'Qg5']) blackFirst.play(san);
  const entries = [cp(10), cp(130), cp(-20), cp(-40)].map((score, i) => ({
    score,
    best: ['g8f6', 'b1c3', 'd8g5', 'e5f7'][i],
    pv: [['g8f6', 'd2d3'], ['b1c3'], ['d8g5', 'e5f7'], ['e5f7']][i],
  }));
  const marks = marksOf(blackFirst, entries);
  assert.equal(marks[1]?.name, 'mistake'); // 3...Nd4: +0.10 → +1.30, a pawn and more
  const text = annotatedMovetext(blackFirst, entries, marks, '*');
  assert.match(text, /^3\.\.\. Nd4\? \{ \+1\.30 Mistake\. \} \( 3\.\.\. Nf6 4\. d3 \{ \+0\.10 \} \) 4\. Nxe5/);
  const game = new Chess();
  game.loadPgn(`[SetUp "1"]\n[FEN "${blackFirst.setup}"]\n\n${text}`);
  assert.deepEqual(game.history(), ['Nd4', 'Nxe5', 'Qg5']);
});

test('one PGN text of several games, with and without tags, splits into each game', () => {
  const text =
    '[Event "A"]\r\n[White "x"]\r\n\r\n1. e4 e5 { a comment\r\nover two lines } 2. Nf3 *\r\n\r\n' +
    '[Event "B"]\n\n1. d4 *\n[Event "C"]\n[SetUp "1"]\n[FEN "8/P6k/8/8/8/8/8/K7 w - - 0 1"]\n\n1. a8=Q *\n';
  const games = splitGames(text);
  assert.equal(games.length, 3);
  const moves = games.map((game) => readGame(game).record.moves.map((m) => m.san));
  assert.deepEqual(moves, [['e4', 'e5', 'Nf3'], ['d4'], ['a8=Q']]);
  assert.deepEqual(splitGames('1. e4 e5 *').length, 1);
  assert.match(readGame('1. e4 e5 2. Ke3 *').error, /Ke3/);
});

test('a link carries the set-up, the moves and the ply shown', () => {
  const record = new Record('8/P6k/8/8/8/8/8/K7 w - - 0 1');
  for (const san of ['a8=N', 'Kg6', 'Kb2']) record.play(san);
  record.goTo(2);
  const back = recordFromFragment(linkFragment(record));
  assert.equal(back.setup, record.setup);
  assert.deepEqual(back.uciMoves(3), ['a7a8n', 'h7g6', 'a1b2']);
  assert.equal(back.ply, 2);
  // The start position with no moves needs no link; junk is none.
  assert.equal(linkFragment(new Record()), '');
  for (const junk of ['', '#', '#foo=1', '#fen=hello']) assert.equal(recordFromFragment(junk), null, junk);
  // Moves past an illegal one are dropped; the ply stays inside the game.
  const cut = recordFromFragment('#moves=e2e4,e7e5,e1e3&ply=9');
  assert.deepEqual(cut.uciMoves(cut.length), ['e2e4', 'e7e5']);
  assert.equal(cut.ply, 2);
});

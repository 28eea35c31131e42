// The rules the page keeps beside the board, without a browser: the clock,
// the end of a game on time (a flag falls against a side that cannot
// mate: a draw), Quor's answer to a draw offer, the pace at a level, a
// typed move, and a move read out.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { GameClock, clockText, timeControl } from '../src/clock.js';
import { acceptsDraw, canMate, flagEnd } from '../src/game-end.js';
import { PACE_MAX_MS, PACE_MIN_MS, paceMs, paceOption, pageWaits } from '../src/pace.js';
import { readTypedMove } from '../src/typed-move.js';
import { spokenMove } from '../src/announce.js';

test('the clock runs for the side to move, adds the increment after a move, and falls at zero', () => {
  let now = 1000;
  const clock = new GameClock(timeControl('3+2'), () => now);
  clock.start('white');
  now += 5000;
  clock.moved('white'); // 180 - 5 + 2 s
  assert.equal(clock.remaining('white'), 177000);
  assert.equal(clock.running, 'black');
  now += 60000;
  assert.equal(clock.remaining('black'), 120000);
  clock.pause(); // an analysis: no time passes
  now += 600000;
  assert.equal(clock.remaining('black'), 120000);
  clock.start('black');
  now += 120000;
  assert.ok(clock.flagged('black'));
  clock.moved('black'); // too late: no increment saves it
  assert.equal(clock.remaining('black'), 0);
  const restored = GameClock.restore(clock.save(), () => now);
  assert.deepEqual([restored.remaining('white'), restored.remaining('black')], [177000, 0]);
  assert.equal(GameClock.restore({ id: 'none' }), null);
});

test('a clock reads in minutes and seconds, with tenths in the last ten seconds', () => {
  for (const [ms, text] of [
    [180000, '3:00'],
    [179001, '3:00'],
    [179000, '2:59'],
    [65000, '1:05'],
    [10000, '0:10'],
    [9950, '0:10'],
    [9900, '0:09.9'],
    [1, '0:00.1'],
    [0, '0:00.0'],
  ]) {
    assert.equal(clockText(ms), text, String(ms));
  }
});

test('whether a side can still mate decides a flag fall', () => {
  const cases = [
    // FEN, the side that could win on time, can it mate at all
    ['4k3/8/8/8/8/8/8/4K3 w - - 0 1', 'w', false], // bare kings
    ['4k3/8/8/8/8/8/8/4KN2 w - - 0 1', 'w', false], // a lone knight
    ['4k3/8/8/8/8/8/8/4KB2 w - - 0 1', 'w', false], // a lone bishop
    ['4k3/8/8/8/8/8/8/3NKN2 w - - 0 1', 'w', true], // two knights, with help
    ['4k3/4p3/8/8/8/8/8/4KN2 w - - 0 1', 'w', true], // the pawn can block its own king
    ['4kq2/8/8/8/8/8/8/4KN2 w - - 0 1', 'w', true], // so can the queen
    ['2b1k3/8/8/8/8/8/8/4KB2 w - - 0 1', 'w', false], // bishops on one colour (c8, f1 light)
    ['3bk3/8/8/8/8/8/8/4KB2 w - - 0 1', 'w', true], // bishops on both colours
    ['4k3/8/8/8/8/8/8/4KR2 w - - 0 1', 'w', true],
    ['4k3/8/8/8/8/8/4P3/4K3 w - - 0 1', 'w', true],
    ['4k3/8/8/8/8/8/8/3QK3 w - - 0 1', 'b', false], // the side with a bare king
  ];
  for (const [fen, colour, expected] of cases) assert.equal(canMate(new Chess(fen), colour), expected, fen);

  const queenAgainstKing = new Chess('3qk3/8/8/8/8/8/8/4K3 w - - 0 1');
  assert.equal(flagEnd(queenAgainstKing, 'w').result, '0-1');
  assert.match(flagEnd(queenAgainstKing, 'w').text, /Black wins on time/);
  assert.equal(flagEnd(queenAgainstKing, 'b').result, '1/2-1/2');
  assert.match(flagEnd(queenAgainstKing, 'b').text, /White cannot mate/);
});

test('Quor takes a draw only when its search says it stands a pawn or more worse', () => {
  for (const [score, accepts] of [
    [{ kind: 'cp', value: -150 }, true],
    [{ kind: 'cp', value: -100 }, true],
    [{ kind: 'cp', value: -99 }, false],
    [{ kind: 'cp', value: 40 }, false],
    [{ kind: 'mate', value: -3 }, true],
    [{ kind: 'mate', value: 2 }, false],
    [null, false],
  ]) {
    assert.equal(acceptsDraw(score), accepts, JSON.stringify(score));
  }
});

test('the natural pace: the engine keeps it on a timed search when it offers Human Pace, else the page waits at a level', () => {
  const offered = [{ name: 'Human Pace', type: 'check', default: 'true' }];
  assert.equal(paceOption(offered, false), 'setoption name Human Pace value false');
  assert.equal(paceOption(offered, true), 'setoption name Human Pace value true');
  assert.equal(paceOption([], true), null);
  for (const [options, settings, waits] of [
    [[], { atLevel: true, paceOn: true, timed: true }, true],
    [[], { atLevel: true, paceOn: false, timed: true }, false],
    [[], { atLevel: false, paceOn: true, timed: true }, false],
    [offered, { atLevel: true, paceOn: true, timed: true }, false], // the engine waits
    [offered, { atLevel: true, paceOn: true, timed: false }, true], // a depth limit: it does not
    [offered, { atLevel: true, paceOn: false, timed: false }, false],
  ]) {
    assert.equal(pageWaits(options, settings), waits, `${options.length} ${JSON.stringify(settings)}`);
  }
  // A few hundred milliseconds to a couple of seconds, shorter as the clock runs down.
  for (const left of [null, 1000, 30000, 180000, 900000]) {
    for (const chance of [0, 0.5, 1]) {
      const ms = paceMs(left, chance);
      assert.ok(ms >= PACE_MIN_MS && ms <= PACE_MAX_MS, `${ms} ms with ${left} ms left`);
    }
  }
  assert.ok(paceMs(30000, 0.5) < paceMs(900000, 0.5));
});

test('a typed move is read in standard notation or in coordinates', () => {
  const START = new Chess().fen();
  const CASTLING = 'r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 8';
  const PROMOTION = '8/P6k/8/8/8/8/8/K7 w - - 0 1';
  const TWO_KNIGHTS = '4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1'; // Nb1 and Nf1 both reach d2
  const cases = [
    [START, 'e4', 'e2e4'],
    [START, 'Nf3', 'g1f3'],
    [START, 'nf3', 'g1f3'],
    [START, 'g1f3', 'g1f3'],
    [START, ' G1-F3 ', 'g1f3'],
    [CASTLING, 'O-O', 'e1g1'],
    [CASTLING, '0-0-0', 'e1c1'],
    [CASTLING, 'e1g1', 'e1g1'],
    [CASTLING, 'Nxe5', 'f3e5'],
    [CASTLING, 'dxe5', 'd4e5'],
    [PROMOTION, 'a8=Q', 'a7a8q'],
    [PROMOTION, 'a8N+', 'a7a8n'],
    [PROMOTION, 'a7a8r', 'a7a8r'],
    [TWO_KNIGHTS, 'Nbd2', 'b1d2'],
  ];
  for (const [fen, typed, uci] of cases) {
    const move = readTypedMove(fen, typed);
    assert.equal(move.from + move.to + (move.promotion || ''), uci, typed);
  }
  const refused = [
    [START, 'e5', /not a legal move/],
    [START, 'e2e5', /not a legal move/],
    [START, '', /Type a move/],
    [PROMOTION, 'a7a8', /add the piece/],
    [TWO_KNIGHTS, 'Nd2', /could be Nbd2 or Nfd2/],
  ];
  for (const [fen, typed, error] of refused) assert.match(readTypedMove(fen, typed).error, error, typed);
});

test('a move is read out in words', () => {
  for (const [san, words] of [
    ['e4', 'pawn to e4'],
    ['Nxe5+', 'knight takes e5, check'],
    ['exd5', 'e pawn takes d5'],
    ['Nbd2', 'knight from b to d2'],
    ['O-O-O', 'castles queenside'],
    ['a8=Q#', 'pawn to a8 promotes to queen, checkmate'],
  ]) {
    assert.equal(spokenMove(san), words, san);
  }
});

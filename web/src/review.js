// The review of a whole game: Quor searches every position of it, from the
// start to the last, each to the same limit; from each search come the
// position's score and best line. A move's loss is the fall of the mover's
// expected score from the position before it to the position after it.
import { parseInfo } from './engine.js';
import { expectedLoss, markFor, mated, whiteScore } from './assessment.js';
import { lineNumber } from './lines.js';
import { moveToUci } from './record.js';

// The score of a position where the game has ended, which no search is asked
// for: mated, or a draw.
function finalScore(game) {
  if (game.isCheckmate()) return mated(game.turn() === 'w');
  if (game.isGameOver()) return { kind: 'cp', value: 0 };
  return null;
}

// Searches each position of `record` with "go `limit`" and resolves with
// one entry per ply: { score (White's side), best (UCI), pv }, or undefined
// for the plies not reached when `stopped()` turned true. onProgress(done,
// total, entries) hears each position searched.
export async function reviewGame(engine, record, limit, { onProgress = () => {}, stopped = () => false } = {}) {
  const total = record.length + 1;
  const entries = new Array(total);
  for (let ply = 0; ply < total && !stopped(); ++ply) {
    const game = record.gameAt(ply);
    const whiteToMove = game.turn() === 'w';
    const final = finalScore(game);
    if (final) {
      entries[ply] = { score: final, best: null, pv: [] };
    } else {
      await engine.setPosition(record.uciPosition(ply));
      let last = null;
      const best = await engine.go(limit, (line) => {
        const info = parseInfo(line);
        if (info.score && info.pv && lineNumber(line) === 1) last = info;
      });
      if (stopped()) break;
      entries[ply] = { score: whiteScore(last?.score, whiteToMove), best, pv: last?.pv || [best] };
    }
    onProgress(ply + 1, total, entries);
  }
  return entries;
}

// The marks of the game's moves from a review: marks[ply] for the move that
// led to that ply, with its loss; none where either side's position was not
// searched, or where the move played was the one Quor found best.
export function marksOf(record, entries) {
  const marks = [];
  for (let ply = 1; ply <= record.length; ++ply) {
    const before = entries[ply - 1];
    const after = entries[ply];
    if (!before?.score || !after?.score) continue;
    const move = record.moves[ply - 1];
    if (before.best === moveToUci(move)) continue;
    const loss = expectedLoss(before.score, after.score, move.color === 'w');
    const mark = markFor(loss);
    if (mark) marks[ply] = { ...mark, loss };
  }
  return marks;
}

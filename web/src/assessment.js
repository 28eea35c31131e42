// What an engine score means to a player: White's expected share of the
// point, and how much a move threw away.
//
// A score is { kind: 'cp' | 'mate', value }, seen from White's side (a
// positive mate: White mates in `value` moves). A position already mated is
// { kind: 'mate', value: 0, side: 1 } when White has mated, side -1 when Black has.

// The score the engine gives from the side to move, seen from White's side.
export function whiteScore(score, whiteToMove) {
  if (!score) return null;
  return { kind: score.kind, value: whiteToMove ? score.value : -score.value };
}

// +1 when White is the side that mates, -1 when Black is.
function mateSign(score) {
  return Math.sign(score.value) || score.side || 0;
}

export function mated(whiteMated) {
  return { kind: 'mate', value: 0, side: whiteMated ? -1 : 1 };
}

// White's expected score (0 to 1) for a score: a logistic curve in
// centipawns, fitted to the results of a great many rated online
// games; it gives a pawn's edge at equality about 59%, two pawns
// about 68%, and flattens out once one side is far ahead. A mate is the
// whole point.
const LOGISTIC_SLOPE = 0.00368208;

export function whiteShare(score) {
  if (!score) return 0.5;
  if (score.kind === 'mate') return (mateSign(score) + 1) / 2;
  return 1 / (1 + Math.exp(-LOGISTIC_SLOPE * score.value));
}

// The loss of a move in expected score, for the side that made it, from the
// scores of the positions before and after it (White's side both).
export function expectedLoss(before, after, whiteMoved) {
  const lost = whiteShare(before) - whiteShare(after);
  return whiteMoved ? lost : -lost;
}

// The marks a move earns by its loss of expected score. At equality a loss
// of 0.05 is about half a pawn given away, 0.10 about a pawn, 0.20 about a
// minor piece (2.3 pawns). Measured in expected score, the same material
// counts for less once the game is won or lost: dropping a pawn at +8 costs
// almost nothing, at equality it is a mistake.
export const MARKS = [
  { name: 'blunder', glyph: '??', loss: 0.2 },
  { name: 'mistake', glyph: '?', loss: 0.1 },
  { name: 'inaccuracy', glyph: '?!', loss: 0.05 },
];

export function markFor(loss) {
  return MARKS.find((mark) => loss >= mark.loss) || null;
}

// A score for a person: "+1.25", "−0.40", "#3" (White mates in 3), "#-2"
// (Black mates in 2).
export function shortScore(score) {
  if (!score) return '';
  if (score.kind === 'mate') return score.value === 0 ? 'mate' : `#${score.value}`;
  const pawns = score.value / 100;
  return (pawns > 0 ? '+' : '') + pawns.toFixed(2);
}

// The same in words, for screen readers.
export function spokenScore(score) {
  if (!score) return 'no evaluation';
  if (score.kind === 'mate') {
    const side = mateSign(score) > 0 ? 'White' : 'Black';
    if (score.value === 0) return `${side} has mated`;
    return `${side} mates in ${Math.abs(score.value)}`;
  }
  const pawns = Math.abs(score.value / 100).toFixed(2);
  if (score.value === 0) return 'equal';
  return `${score.value > 0 ? 'White' : 'Black'} is better by ${pawns} pawns`;
}

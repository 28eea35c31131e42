// Ends of a game that the rules of chess do not read off the board: a flag
// fall, a resignation, a draw agreed. What follows a flag fall is the
// rule of the game of chess: the side whose time ran out loses, unless its
// opponent cannot mate it by any series of legal moves, and then the game
// is drawn.

const COLOUR_NAME = { w: 'White', b: 'Black' };

// Whether `colour` ('w' or 'b') could ever give mate in this position
// (chess.js game), whatever the other side plays. It cannot with a lone
// king; with a lone knight or bishop against a lone king; nor when the
// only men beside the kings are bishops standing on squares of one colour.
// Anything else (a pawn, a rook, a queen, two minor pieces, a minor piece
// against men that can block its king) can mate with the other side's help.
export function canMate(game, colour) {
  const own = [];
  const other = [];
  for (const row of game.board()) {
    for (const piece of row) {
      if (!piece || piece.type === 'k') continue;
      (piece.color === colour ? own : other).push(piece);
    }
  }
  if (own.length === 0) return false;
  if (own.length === 1 && other.length === 0 && 'nb'.includes(own[0].type)) return false;
  const all = [...own, ...other];
  if (all.every((p) => p.type === 'b')) {
    const shade = (square) => (square.charCodeAt(0) + Number(square[1])) % 2;
    if (new Set(all.map((p) => shade(p.square))).size === 1) return false;
  }
  return true;
}

// Each end: the PGN result, the words the page shows, and the PGN's
// Termination tag in its standard words.

// The end when `colour`'s time has run out.
export function flagEnd(game, colour) {
  const winner = colour === 'w' ? 'b' : 'w';
  const termination = 'time forfeit';
  if (!canMate(game, winner)) {
    const text = `Draw: ${COLOUR_NAME[colour]}'s time ran out, but ${COLOUR_NAME[winner]} cannot mate`;
    return { result: '1/2-1/2', text, termination };
  }
  return { result: winner === 'w' ? '1-0' : '0-1', text: `${COLOUR_NAME[winner]} wins on time`, termination };
}

export function resignEnd(colour) {
  const winner = colour === 'w' ? 'b' : 'w';
  const text = `${COLOUR_NAME[colour]} resigns: ${COLOUR_NAME[winner]} wins`;
  return { result: winner === 'w' ? '1-0' : '0-1', text, termination: 'normal' };
}

export const DRAW_AGREED = { result: '1/2-1/2', text: 'Draw agreed', termination: 'normal' };

// Quor takes a draw when its own search says it stands worse than this, in
// centipawns from its side: a pawn down, or its equivalent, is a position
// that it expects to lose more often than to win, so a draw is a gain;
// anything closer it plays on.
export const DRAW_ACCEPT_MARGIN_CP = 100;

// score: the engine's last score from its own side ({ kind: 'cp' | 'mate',
// value }).
export function acceptsDraw(score) {
  if (!score) return false;
  if (score.kind === 'mate') return score.value < 0;
  return score.value <= -DRAW_ACCEPT_MARGIN_CP;
}

// What a screen reader says: Quor's moves and the game's end, in words
// (a reader spells "Nxe5+" out letter by letter), through an aria-live
// region that the page keeps for this alone.

const PIECE_NAMES = { N: 'knight', B: 'bishop', R: 'rook', Q: 'queen', K: 'king' };

// A move in standard notation, read out: "knight takes e5, check".
export function spokenMove(san) {
  if (san.startsWith('O-O-O')) return 'castles queenside' + spokenSuffix(san);
  if (san.startsWith('O-O')) return 'castles kingside' + spokenSuffix(san);
  const match = /^([NBRQK])?([a-h]?[1-8]?)(x)?([a-h][1-8])(?:=([NBRQ]))?/.exec(san);
  if (!match) return san;
  const [, piece, from, takes, to, promotion] = match;
  // A pawn's capture names its file ("e pawn takes d5"), a piece's
  // notation the square or file it comes from when two could go.
  const words = piece ? [PIECE_NAMES[piece]] : [from ? `${from} pawn` : 'pawn'];
  if (piece && from) words.push('from', from);
  words.push(takes ? 'takes' : 'to', to);
  if (promotion) words.push('promotes to', PIECE_NAMES[promotion]);
  return words.join(' ') + spokenSuffix(san);
}

function spokenSuffix(san) {
  if (san.endsWith('#')) return ', checkmate';
  if (san.endsWith('+')) return ', check';
  return '';
}

// What is said within one moment is said together ("Quor plays rook to
// a8, checkmate. Game over…"); the region is emptied first, so that the
// same words twice in a row are read twice.
let pending = [];

export function announce(text) {
  const region = document.getElementById('announce');
  if (!pending.length) {
    region.textContent = '';
    setTimeout(() => {
      region.textContent = pending.join('. ');
      pending = [];
    }, 50);
  }
  pending.push(text);
}

// A move typed on the keyboard, in standard algebraic notation (Nf3, exd5,
// O-O, e8=Q) or in coordinates as engines write them (g1f3, e7e8q, also
// g1-f3), read against the legal moves of the position.
import { Chess } from 'chess.js';

const COORDINATES = /^([a-h][1-8])\s*[-x]?\s*([a-h][1-8])\s*=?\s*([qrbn])?$/i;

// Resolves to { from, to, promotion } of the legal move the text names, or
// { error } saying why there is none.
export function readTypedMove(fen, text) {
  const typed = text.trim();
  if (!typed) return { error: 'Type a move, such as e4, Nf3 or g1f3' };
  const game = new Chess(fen);
  const legal = game.moves({ verbose: true });
  const coordinates = COORDINATES.exec(typed);
  if (coordinates) {
    const [, from, to, promotion] = coordinates.map((part) => part && part.toLowerCase());
    const matches = legal.filter((m) => m.from === from && m.to === to);
    if (!matches.length) return { error: `${typed} is not a legal move here` };
    if (matches.length > 1 && !promotion) return { error: `${typed} promotes: add the piece, as in ${from}${to}q` };
    const move = matches.find((m) => !m.promotion || m.promotion === promotion);
    return move ? { from, to, promotion: move.promotion } : { error: `${typed} is not a legal move here` };
  }
  // Standard notation, forgiving what people type: zeros for castling's
  // letter O, no check sign, a missing "=" before the promoted piece.
  // A lower-case piece letter is read as the piece, except b, which names
  // a pawn's file as well (bxc3).
  const san = typed
    .replace(/0/g, 'O')
    .replace(/[+#!?]+$/, '')
    .replace(/^[nrqk]/, (letter) => letter.toUpperCase());
  const found = legal.find((m) => strip(m.san) === san || strip(m.san).replace('=', '') === san);
  if (found) return { from: found.from, to: found.to, promotion: found.promotion };
  // Two pieces of a kind that reach the square: the notation names which.
  const target = /^([NBRQK])x?([a-h][1-8])$/.exec(san);
  const alike = target ? legal.filter((m) => m.piece === target[1].toLowerCase() && m.to === target[2]) : [];
  if (alike.length > 1) return { error: `${typed} could be ${alike.map((m) => strip(m.san)).join(' or ')}` };
  return { error: `${typed} is not a legal move here` };
}

function strip(san) {
  return san.replace(/[+#]$/, '');
}

// What the page writes about a search and a game, in a chess player's words.
import { Chess } from 'chess.js';

// A score as the engine gives it (from the side to move) turned to White's
// side: pawns with a sign, or who mates in how many moves.
export function scoreText(score, whiteToMove) {
  if (!score) return '';
  const sign = whiteToMove ? 1 : -1;
  if (score.kind === 'mate') {
    const moves = score.value * sign;
    return `mate in ${Math.abs(moves)} for ${moves > 0 ? 'White' : 'Black'}`;
  }
  const pawns = (score.value * sign) / 100;
  return (pawns > 0 ? '+' : '') + pawns.toFixed(2);
}

// A line of UCI moves from this position in standard algebraic notation,
// numbered; it ends before a move that is not legal.
export function lineInSan(fen, uciMoves) {
  const board = new Chess(fen);
  const parts = [];
  for (const uci of uciMoves) {
    const number = board.moveNumber();
    const white = board.turn() === 'w';
    let move;
    try {
      move = board.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
      break;
    }
    if (white) parts.push(`${number}. ${move.san}`);
    else parts.push(parts.length === 0 ? `${number}... ${move.san}` : move.san);
  }
  return parts.join(' ');
}

// The game's end in words, or null while it goes on.
export function endText(game) {
  if (game.isCheckmate()) return `Checkmate: ${game.turn() === 'w' ? 'Black' : 'White'} wins`;
  if (game.isStalemate()) return 'Draw by stalemate';
  if (game.isThreefoldRepetition()) return 'Draw by repetition';
  if (game.isDrawByFiftyMoves()) return 'Draw by the fifty-move rule';
  if (game.isInsufficientMaterial()) return 'Draw: neither side can mate';
  return null;
}

export function resultOf(game) {
  if (game.isCheckmate()) return game.turn() === 'w' ? '0-1' : '1-0';
  return game.isGameOver() ? '1/2-1/2' : '*';
}

export function countText(n) {
  if (n >= 1e6) return (n / 1e6).toFixed(1) + 'M';
  if (n >= 1e3) return (n / 1e3).toFixed(0) + 'k';
  return String(n);
}

// A search's time: milliseconds under a second, then seconds with tenths,
// then minutes and seconds.
export function timeText(ms) {
  if (ms < 1000) return `${Math.round(ms)} ms`;
  const seconds = ms / 1000;
  if (seconds < 60) return seconds.toFixed(1) + ' s';
  const whole = Math.floor(seconds);
  return `${Math.floor(whole / 60)} min ${String(whole % 60).padStart(2, '0')} s`;
}

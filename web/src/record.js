// The game as the page keeps it: the position it starts from, the moves
// played since, and the ply the board shows (0 is the start; moves.length
// the latest position). Walking back and forth moves only the cursor; a
// move played at an earlier ply replaces the moves after it, as a new line.
import { Chess } from 'chess.js';

export const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

export class Record {
  // Throws chess.js's error when `setup` is not a position.
  constructor(setup = START) {
    this.setup = new Chess(setup).fen();
    this.moves = []; // chess.js's verbose moves: san, from, to, promotion, color, before, after
    this.ply = 0;
    this.headers = {}; // the tags of an imported game, kept for its PGN
    this.cache = null; // the Chess at the cursor, rebuilt when the cursor or the moves change
  }

  // A record of a game in UCI moves from `setup`; it ends before a move that
  // is not legal there. The cursor is put at `ply` (default: the end).
  static fromUci(setup, uciMoves, ply = uciMoves.length) {
    const record = new Record(setup);
    const game = new Chess(record.setup);
    for (const uci of uciMoves) {
      try {
        record.moves.push(game.move(uciToMove(uci)));
      } catch {
        break;
      }
    }
    record.goTo(ply);
    return record;
  }

  // A record of the game chess.js read (loadPgn) — its moves, its set-up
  // position and its tags; the cursor at the end.
  static fromChess(game) {
    const headers = game.getHeaders();
    const record = new Record(headers.SetUp === '1' && headers.FEN ? headers.FEN : START);
    record.moves = game.history({ verbose: true });
    record.headers = { ...headers };
    record.ply = record.moves.length;
    return record;
  }

  get length() {
    return this.moves.length;
  }

  atEnd() {
    return this.ply === this.moves.length;
  }

  // The position at the cursor, as a chess.js game that knows the moves
  // that led there (so repetitions count). The page must not change it.
  game() {
    if (!this.cache || this.cache.ply !== this.ply) this.cache = { ply: this.ply, game: this.gameAt(this.ply) };
    return this.cache.game;
  }

  // A new chess.js game at `ply`, the page's to change.
  gameAt(ply) {
    const game = new Chess(this.setup);
    for (const move of this.moves.slice(0, ply)) game.move(move.san);
    return game;
  }

  fenAt(ply) {
    return ply === 0 ? this.setup : this.moves[ply - 1].after;
  }

  fen() {
    return this.fenAt(this.ply);
  }

  // The move that led to the position at the cursor, or undefined at ply 0.
  lastMove() {
    return this.moves[this.ply - 1];
  }

  goTo(ply) {
    this.ply = Math.max(0, Math.min(this.moves.length, ply));
  }

  // Plays a move (SAN or { from, to, promotion }) at the cursor; returns
  // chess.js's move, or null when it is not legal. The same move as the one
  // recorded next only steps forward; another one replaces the rest.
  play(move) {
    let made;
    try {
      made = new Chess(this.fen()).move(move);
    } catch {
      return null;
    }
    const next = this.moves[this.ply];
    if (!next || next.san !== made.san) {
      // Another game now: the result of the one imported no longer holds.
      delete this.headers.Result;
      this.moves = this.moves.slice(0, this.ply);
      // Made again in the game, so that chess.js sees its history.
      made = this.game().move(made.san);
      this.cache = { ply: this.ply + 1, game: this.cache.game };
      this.moves.push(made);
    }
    this.ply += 1;
    return made;
  }

  // Drops the moves from the cursor on: what remains ends at the cursor.
  truncate() {
    this.moves = this.moves.slice(0, this.ply);
  }

  // Takes back the last move of the record; the cursor goes to the end.
  undo() {
    this.moves = this.moves.slice(0, -1);
    this.ply = this.moves.length;
    this.cache = null;
  }

  // The moves up to the cursor in UCI's coordinates, for "position".
  uciMoves(upTo = this.ply) {
    return this.moves.slice(0, upTo).map(moveToUci);
  }

  // The UCI "position" command for the position at `ply`.
  uciPosition(ply = this.ply) {
    const moves = this.uciMoves(ply);
    const base = this.setup === START ? 'position startpos' : `position fen ${this.setup}`;
    return moves.length ? `${base} moves ${moves.join(' ')}` : base;
  }

  // The whole game with its tags, in PGN, by chess.js.
  pgn(headers = {}) {
    const game = this.gameAt(this.moves.length);
    // chess.js writes SetUp and FEN itself for a game from another position.
    const tags = { ...this.headers, ...headers };
    for (const [key, value] of Object.entries(tags)) if (value !== undefined) game.setHeader(key, value);
    return game.pgn();
  }
}

export function moveToUci(move) {
  return move.from + move.to + (move.promotion || '');
}

export function uciToMove(uci) {
  return { from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] };
}

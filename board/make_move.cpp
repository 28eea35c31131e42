#include "board/make_move.h"

#include "board/attack.h"
#include "board/castling.h"
#include "board/debug_check.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/tables.h"

namespace quor {

namespace {

void clear_square(Square sq) { game.sq_color[sq] = game.sq_piece[sq] = VACANT; }

void put_piece(Square sq, int color, int piece) {
  game.sq_color[sq] = color;
  game.sq_piece[sq] = piece;
}

// The castling conditions: not in check, the squares between king and rook
// empty, the king's path not attacked. Moves the rook when they hold.
bool castle_rook_if_allowed(Square king_to, int side, int other) {
  if (side_in_check(side)) return false;
  const Castling& c = castling_to(king_to);
  for (Square sq : c.must_be_empty)
    if (sq != NO_SQUARE && game.sq_color[sq] != VACANT) return false;
  for (Square sq : c.must_not_be_attacked)
    if (square_attacked(sq, other)) return false;
  put_piece(c.rook_to, game.sq_color[c.rook_from], game.sq_piece[c.rook_from]);
  clear_square(c.rook_from);
  return true;
}

}  // namespace

int make_move(Move move) {
  const int from = move.from_sq, to = move.to_sq, flags = move.flags;
  const int side = game.to_move, other = game.waiting;

  if ((flags & MF_CASTLE) && !castle_rook_if_allowed(to, side, other)) return 0;

  UndoRecord& record = game.game_record[game.game_ply];
  record.move = move;
  record.captured = game.sq_piece[to];
  record.prev_castle = game.castle_rights;
  record.prev_ep = game.ep_square;
  record.prev_fifty = game.fifty_count;
  record.prev_hash = game.hash_key;
  ++game.game_ply;
  ++game.search_ply;

  game.castle_rights &= castle_keep_mask[from] & castle_keep_mask[to];
  game.ep_square = (flags & MF_DOUBLE_PUSH) ? (side == WHITE ? to + 8 : to - 8) : NO_SQUARE;
  game.fifty_count = (flags & (MF_CAPTURE | MF_PAWN_MOVE)) ? 0 : game.fifty_count + 1;

  put_piece(to, side, (flags & MF_PROMOTION) ? move.promo : game.sq_piece[from]);
  clear_square(from);
  if (flags & MF_EN_PASSANT) clear_square(side == WHITE ? to + 8 : to - 8);

  game.to_move = other;
  game.waiting = side;

  const Square king = find_king(side);
  if (king == NO_SQUARE || square_attacked(king, other)) {
    unmake_move();
    return 0;
  }
  compute_hash();
  QUOR_CHECK_POSITION();
  return 1;
}

void unmake_move() {
  game.to_move ^= 1;
  game.waiting ^= 1;
  --game.game_ply;
  --game.search_ply;
  const UndoRecord& record = game.game_record[game.game_ply];
  const int from = record.move.from_sq, to = record.move.to_sq, flags = record.move.flags;

  game.castle_rights = record.prev_castle;
  game.ep_square = record.prev_ep;
  game.fifty_count = record.prev_fifty;
  game.hash_key = record.prev_hash;

  put_piece(from, game.to_move, (flags & MF_PROMOTION) ? PAWN : game.sq_piece[to]);
  if (record.captured == VACANT)
    clear_square(to);
  else
    put_piece(to, game.waiting, record.captured);

  if (flags & MF_CASTLE) {
    const Castling& c = castling_to(to);
    put_piece(c.rook_from, game.to_move, ROOK);
    clear_square(c.rook_to);
  }
  if (flags & MF_EN_PASSANT) put_piece(game.to_move == WHITE ? to + 8 : to - 8, game.waiting, PAWN);
  QUOR_CHECK_POSITION();
}

}  // namespace quor

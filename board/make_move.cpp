#include "board/make_move.h"

#include "board/attack.h"
#include "board/castling.h"
#include "board/debug_check.h"
#include "board/game_state.h"
#include "board/internal/placement.h"
#include "board/tables.h"

namespace quor {

namespace {

std::uint32_t key_of(int color, int piece, Square sq) { return game.key_piece_square[color][piece][sq]; }

// The castling conditions: not in check, the squares between king and rook
// empty, the king's path not attacked.
bool castling_allowed(const Castling& c, int side, int other) {
  if (side_in_check(side)) return false;
  for (Square sq : c.must_be_empty)
    if (sq != NO_SQUARE && game.sq_color[sq] != VACANT) return false;
  for (Square sq : c.must_not_be_attacked)
    if (square_attacked(sq, other)) return false;
  return true;
}

// The square one step behind `to` as `side` moves: the square a double
// advance passed over, and the square of the pawn an en-passant capture takes.
Square square_behind(Square to, int side) { return side == WHITE ? to + 8 : to - 8; }

}  // namespace

bool make_move(Move move) {
  const int from = move.from_sq, to = move.to_sq, flags = move.flags;
  // The move is one of the current list: both squares on the board and a
  // piece of the side to move on `from`; and the record has room for it.
  QUOR_EXPECT(from >= 0 && from < 64 && to >= 0 && to < 64);
  QUOR_EXPECT(game.sq_color[from] == game.to_move);
  QUOR_EXPECT(game.game_ply >= 0 && game.game_ply < GAME_RECORD_SIZE);
  const int side = game.to_move, other = game.waiting;

  // Step 1. Castling is refused before anything changes.
  const Castling* castling = nullptr;
  if (flags & MF_CASTLE) {
    castling = &castling_to(to);
    if (!castling_allowed(*castling, side, other)) return false;
  }

  // Step 2. The record of what the move cannot be taken back without.
  UndoRecord& record = game.game_record[game.game_ply];
  record.move = move;
  record.captured = game.sq_piece[to];
  record.prev_castle = game.castle_rights;
  record.prev_ep = game.ep_square;
  record.prev_fifty = game.fifty_count;
  record.prev_hash = game.hash_key;
  record.prev_key = game.position_key;
  ++game.game_ply;
  ++game.search_ply;

  // Step 3. Rights, en-passant square and fifty count; the key follows.
  std::uint32_t key = game.position_key ^ game.key_black_to_move;
  if (game.ep_square != NO_SQUARE) key ^= game.key_ep_square[game.ep_square];
  game.castle_rights &= CASTLE_KEEP_MASK[from] & CASTLE_KEEP_MASK[to];
  game.ep_square = (flags & MF_DOUBLE_PUSH) ? square_behind(to, side) : NO_SQUARE;
  if (game.ep_square != NO_SQUARE) key ^= game.key_ep_square[game.ep_square];
  game.fifty_count = (flags & (MF_CAPTURE | MF_PAWN_MOVE)) ? 0 : game.fifty_count + 1;

  // Step 4. The pieces: a castling rook, a victim, the mover.
  if (castling) {
    const int color = game.sq_color[castling->rook_from], piece = game.sq_piece[castling->rook_from];
    move_piece(castling->rook_from, castling->rook_to);
    key ^= key_of(color, piece, castling->rook_from) ^ key_of(color, piece, castling->rook_to);
  }
  if (record.captured != VACANT) {
    key ^= key_of(game.sq_color[to], record.captured, to);
    lift_piece(to);
  }
  const int piece = game.sq_piece[from];
  if (flags & MF_PROMOTION) {
    lift_piece(from);
    place_piece(to, side, move.promo);
    key ^= key_of(side, piece, from) ^ key_of(side, move.promo, to);
  } else {
    move_piece(from, to);
    key ^= key_of(side, piece, from) ^ key_of(side, piece, to);
  }
  if (flags & MF_EN_PASSANT) {
    const Square victim = square_behind(to, side);
    key ^= key_of(game.sq_color[victim], game.sq_piece[victim], victim);
    lift_piece(victim);
  }

  game.to_move = other;
  game.waiting = side;

  // Step 5. Legality: the mover's (first) king must not stand attacked.
  const Bitboard kings = game.piece_bb[side][KING];
  if (!kings || square_attacked(first_square(kings), other)) {
    unmake_move();
    return false;
  }
  game.hash_key = game.position_key = key;
  QUOR_CHECK_POSITION();
  return true;
}

void unmake_move() {
  // A move to take back, within the record.
  QUOR_EXPECT(game.game_ply >= 1 && game.game_ply <= GAME_RECORD_SIZE);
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
  game.position_key = record.prev_key;

  if (flags & MF_PROMOTION) {
    lift_piece(to);
    place_piece(from, game.to_move, PAWN);
  } else {
    move_piece(to, from);
  }
  if (record.captured != VACANT) place_piece(to, game.waiting, record.captured);

  if (flags & MF_CASTLE) {
    const Castling& c = castling_to(to);
    move_piece(c.rook_to, c.rook_from);
  }
  if (flags & MF_EN_PASSANT) place_piece(square_behind(to, game.to_move), game.waiting, PAWN);
  QUOR_CHECK_POSITION();
}

bool move_is_legal(Move move) {
  if (!make_move(move)) return false;
  unmake_move();
  return true;
}

Move first_legal_root_move() {
  for (int i = game.ply_first[0]; i < game.ply_first[1]; ++i)
    if (move_is_legal(game.move_stack[i].move)) return game.move_stack[i].move;
  return NO_MOVE;
}

void mark_search_root() { game.search_ply = 0; }

}  // namespace quor

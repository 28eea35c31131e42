#include "board/movegen.h"

#include <cstddef>
#include <initializer_list>

#include "board/bitboard.h"
#include "board/castling.h"
#include "board/edition.h"
#include "board/game_state.h"
#include "board/tables.h"

namespace quor {

namespace {

void append(Move move, int score) {
  int& end = game.ply_first[game.search_ply + 1];
  if (end >= MOVE_STACK_SIZE) return;  // only freak set-up positions come near
  game.move_stack[end].move = move;
  game.move_stack[end].score = score;
  ++end;
}

int capture_score(int from, int to) {
  const int victim_and_attacker = 10 * game.sq_piece[to] - game.sq_piece[from];
  if constexpr (kEdition == 2) {
    if (losing_capture(from, to)) return LOSING_CAPTURE_BASE + victim_and_attacker;
  }
  return CAPTURE_BASE + victim_and_attacker;
}

bool on_last_rank(int to) { return game.to_move == WHITE ? to <= 7 : to >= 56; }

bool is_pawn(Square sq, int color) { return game.sq_color[sq] == color && game.sq_piece[sq] == PAWN; }

// White pawns advance towards lower squares (-8), Black ones towards higher.
// `with_quiet` selects the full generator; the capture generator keeps only
// the advances that promote, and no double advance.
void pawn_moves(Square s, bool with_quiet) {
  const bool white = game.to_move == WHITE;
  // A pawn on its own last rank (only from set-up text) has nowhere to go.
  if (white ? row_of(s) == 0 : row_of(s) == 7) return;
  const int forward = white ? -8 : 8;
  const int toward_a = white ? -9 : 7;
  const int toward_h = white ? -7 : 9;
  const int enemy = game.waiting;
  if (column_of(s) != 0 && game.sq_color[s + toward_a] == enemy)
    push_move(s, s + toward_a, MF_PAWN_MOVE | MF_CAPTURE);
  if (column_of(s) != 7 && game.sq_color[s + toward_h] == enemy)
    push_move(s, s + toward_h, MF_PAWN_MOVE | MF_CAPTURE);
  if (game.sq_color[s + forward] != VACANT) return;
  if (!with_quiet) {
    if (white ? s < 16 : s > 47) push_move(s, s + forward, MF_PAWN_MOVE);
    return;
  }
  push_move(s, s + forward, MF_PAWN_MOVE);
  if ((white ? s >= 48 : s <= 15) && game.sq_color[s + 2 * forward] == VACANT)
    push_move(s, s + 2 * forward, MF_PAWN_MOVE | MF_DOUBLE_PUSH);
}

// A capture by a knight, bishop, rook, queen or king.
void append_capture(Square from, Square to) {
  append(make_move_word(from, to, 0, MF_CAPTURE), capture_score(from, to));
}

// A move of a knight, bishop, rook, queen or king to an empty square.
void append_quiet(Square from, Square to) {
  append(make_move_word(from, to, 0, 0), game.history_scores[from][to]);
}

// Knight and king: their steps lead to ever higher squares in table order,
// so square order is table order.
void step_moves(Square s, Bitboard steps, Bitboard enemy, Bitboard empty, bool with_quiet) {
  for (Bitboard to = steps & (with_quiet ? enemy | empty : enemy); to;) {
    const Square sq = pop_first_square(to);
    if (enemy & square_bit(sq))
      append_capture(s, sq);
    else
      append_quiet(s, sq);
  }
}

// A slider's moves along one direction, outwards: the empty squares, then
// the capture that ends the direction.
void ray_moves(Square s, int direction, Bitboard enemy, Bitboard occupied, bool with_quiet) {
  const Bitboard reach = ray_reach(direction, s, occupied);
  if (with_quiet) {
    Bitboard quiet = reach & ~occupied;
    if (leads_to_higher_squares(direction)) {
      while (quiet) append_quiet(s, pop_first_square(quiet));
    } else {
      while (quiet) {
        const Square sq = last_square(quiet);
        quiet ^= square_bit(sq);
        append_quiet(s, sq);
      }
    }
  }
  if (reach & enemy) append_capture(s, first_square(reach & enemy));
}

template <std::size_t N>
void slider_moves(Square s, const int (&directions)[N], Bitboard enemy, Bitboard occupied, bool with_quiet) {
  for (int direction : directions) ray_moves(s, direction, enemy, occupied, with_quiet);
}

void piece_moves(Square s, int piece, bool with_quiet) {
  const Bitboard enemy = game.color_bb[game.waiting];
  const Bitboard occupied = enemy | game.color_bb[game.to_move];
  switch (piece) {
    case KNIGHT: step_moves(s, knight_steps[s], enemy, ~occupied, with_quiet); break;
    case BISHOP: slider_moves(s, bishop_directions, enemy, occupied, with_quiet); break;
    case ROOK: slider_moves(s, rook_directions, enemy, occupied, with_quiet); break;
    case QUEEN: slider_moves(s, queen_directions, enemy, occupied, with_quiet); break;
    default: step_moves(s, king_steps[s], enemy, ~occupied, with_quiet); break;
  }
}

// By the rights alone: whether the squares are empty or attacked, or even
// hold the king and rook, is for make_move to decide.
void castling_moves() {
  for (const Castling& c : kCastlings)
    if (c.color == game.to_move && (game.castle_rights & c.right))
      push_move(c.king_from, c.king_to, MF_CASTLE);
}

// An en-passant capture needs the square passed over on the mover's capture
// rank, empty, with the enemy pawn that just advanced in front of it. After a
// double advance in play this always holds; the test keeps set-up text and
// a side-to-move swap from capturing a pawn that is not there.
void en_passant_moves() {
  const Square e = game.ep_square;
  if (e == NO_SQUARE) return;
  const int flags = MF_PAWN_MOVE | MF_EN_PASSANT | MF_CAPTURE;
  if (game.to_move == WHITE) {
    if (row_of(e) != 2 || game.sq_color[e] != VACANT || !is_pawn(e + 8, BLACK)) return;
    if (column_of(e) != 0 && is_pawn(e + 7, WHITE)) push_move(e + 7, e, flags);
    if (column_of(e) != 7 && is_pawn(e + 9, WHITE)) push_move(e + 9, e, flags);
  } else {
    if (row_of(e) != 5 || game.sq_color[e] != VACANT || !is_pawn(e - 8, WHITE)) return;
    if (column_of(e) != 0 && is_pawn(e - 9, BLACK)) push_move(e - 9, e, flags);
    if (column_of(e) != 7 && is_pawn(e - 7, BLACK)) push_move(e - 7, e, flags);
  }
}

void generate(bool with_quiet) {
  game.ply_first[game.search_ply + 1] = game.ply_first[game.search_ply];
  for (Bitboard own = game.color_bb[game.to_move]; own;) {
    const Square s = pop_first_square(own);
    if (game.sq_piece[s] == PAWN)
      pawn_moves(s, with_quiet);
    else
      piece_moves(s, game.sq_piece[s], with_quiet);
  }
  if (with_quiet) castling_moves();
  en_passant_moves();
}

}  // namespace

void push_move(int from, int to, int flags) {
  if ((flags & MF_PAWN_MOVE) && on_last_rank(to)) {
    push_promotions(from, to, flags);
    return;
  }
  const Move move = make_move_word(from, to, 0, flags);
  append(move, game.sq_color[to] == VACANT ? game.history_scores[from][to] : capture_score(from, to));
}

void push_promotions(int from, int to, int flags) {
  for (int promo = KNIGHT; promo <= QUEEN; ++promo)
    append(make_move_word(from, to, promo, flags | MF_PROMOTION), PROMOTION_BASE + 10 * promo);
}

void generate_moves() { generate(true); }

void generate_captures() { generate(false); }

int losing_capture(int from, int to) {
  if (material_value[game.sq_piece[to]] >= material_value[game.sq_piece[from]] - LOSING_CAPTURE_MARGIN)
    return 0;
  return pawn_defends(to);
}

int pawn_defends(int square) {
  const bool black = game.sq_color[square] == BLACK;
  const int defender = black ? BLACK : WHITE;
  for (int offset : {black ? -11 : 9, black ? -9 : 11}) {
    const Square sq = step_square(square, offset);
    if (sq != -1 && is_pawn(sq, defender)) return 1;
  }
  return 0;
}

}  // namespace quor

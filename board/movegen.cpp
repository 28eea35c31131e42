#include "board/movegen.h"

#include "board/bitboard.h"
#include "board/castling.h"
#include "board/edition.h"
#include "board/game_state.h"
#include "board/tables.h"

namespace quor {

namespace {

// The small steps of generation, forced inline into the walk over the
// pieces.
#define GENERATOR_STEP [[gnu::always_inline]] inline

// The end of the list being written, kept in a local while a list is
// generated and stored in ply_first once the list is complete.
struct ListEnd {
  ScoredMove* next;
  ScoredMove* const limit = game.move_stack + MOVE_STACK_SIZE;

  GENERATOR_STEP void add(Move move, int score) {
    if (next == limit) return;  // only freak set-up positions come near
    next->move = move;
    next->score = score;
    ++next;
  }
};

ListEnd end_of_list() { return ListEnd{game.move_stack + game.ply_first[game.search_ply + 1]}; }
void close_list(const ListEnd& end) { game.ply_first[game.search_ply + 1] = int(end.next - game.move_stack); }

GENERATOR_STEP int capture_score(int from, int to) {
  const int victim_and_attacker = 10 * game.sq_piece[to] - game.sq_piece[from];
  if constexpr (kEdition == 2) {
    if (losing_capture(from, to)) return LOSING_CAPTURE_BASE + victim_and_attacker;
  }
  return CAPTURE_BASE + victim_and_attacker;
}

bool on_last_rank(int to) { return game.to_move == WHITE ? to <= 7 : to >= 56; }

bool is_pawn(Square sq, int color) { return game.sq_color[sq] == color && game.sq_piece[sq] == PAWN; }

void add_promotions(ListEnd& end, int from, int to, int flags) {
  for (int promo = KNIGHT; promo <= QUEEN; ++promo)
    end.add(make_move_word(from, to, promo, flags | MF_PROMOTION), PROMOTION_BASE + 10 * promo);
}

// Every move goes in by this rule: a pawn move to the last rank becomes the promotions; a
// move to an empty square scores its history, any other the capture score.
void add_move(ListEnd& end, int from, int to, int flags) {
  if ((flags & MF_PAWN_MOVE) && on_last_rank(to)) {
    add_promotions(end, from, to, flags);
    return;
  }
  const Move move = make_move_word(from, to, 0, flags);
  end.add(move, game.sq_color[to] == VACANT ? game.history_scores[from][to] : capture_score(from, to));
}

// White pawns advance towards lower squares (-8), Black ones towards higher.
// The full generator (WithQuiet) takes every move; the capture generator
// keeps only the advances that promote, and no double advance.
template <bool WithQuiet>
void pawn_moves(ListEnd& end, Square s) {
  const bool white = game.to_move == WHITE;
  // A pawn on its own last rank (only from set-up text) has nowhere to go.
  if (white ? row_of(s) == 0 : row_of(s) == 7) return;
  const int forward = white ? -8 : 8;
  const int toward_a = white ? -9 : 7;
  const int toward_h = white ? -7 : 9;
  const int enemy = game.waiting;
  if (column_of(s) != 0 && game.sq_color[s + toward_a] == enemy)
    add_move(end, s, s + toward_a, MF_PAWN_MOVE | MF_CAPTURE);
  if (column_of(s) != 7 && game.sq_color[s + toward_h] == enemy)
    add_move(end, s, s + toward_h, MF_PAWN_MOVE | MF_CAPTURE);
  if (game.sq_color[s + forward] != VACANT) return;
  if (!WithQuiet) {
    if (white ? s < 16 : s > 47) add_move(end, s, s + forward, MF_PAWN_MOVE);
    return;
  }
  add_move(end, s, s + forward, MF_PAWN_MOVE);
  if ((white ? s >= 48 : s <= 15) && game.sq_color[s + 2 * forward] == VACANT)
    add_move(end, s, s + 2 * forward, MF_PAWN_MOVE | MF_DOUBLE_PUSH);
}

// The rows of White's and Black's pawns one step from promoting.
constexpr Bitboard ROW_7 = Bitboard(0xFF) << 8, ROW_2 = Bitboard(0xFF) << 48;

// What the moves of a piece may land on: an enemy piece is a capture, and any
// piece ends a slider's line.
struct Targets {
  Bitboard enemy;     // the other side's pieces
  Bitboard occupied;  // every piece
};

// A capture by a knight, bishop, rook, queen or king.
GENERATOR_STEP void add_capture(ListEnd& end, Square from, Square to) {
  end.add(make_move_word(from, to, 0, MF_CAPTURE), capture_score(from, to));
}

// A move of a knight, bishop, rook, queen or king to an empty square.
GENERATOR_STEP void add_quiet(ListEnd& end, Square from, Square to) {
  end.add(make_move_word(from, to, 0, 0), game.history_scores[from][to]);
}

// Knight and king: their steps lead to ever higher squares in table order,
// so square order is table order.
template <bool WithQuiet>
GENERATOR_STEP void step_moves(ListEnd& end, Square s, Bitboard steps, const Targets& t) {
  for (Bitboard to = steps & (WithQuiet ? ~(t.occupied & ~t.enemy) : t.enemy); to;) {
    const Square sq = pop_first_square(to);
    if (t.enemy & square_bit(sq))
      add_capture(end, s, sq);
    else
      add_quiet(end, s, sq);
  }
}

// A slider's moves in one direction, outwards: the empty squares, then the
// capture that ends the direction. Inlined into each piece's walk (as are
// the helpers below it): a call per direction cost more than its body. The
// capture generator leaves at once a direction without an enemy piece.
template <bool WithQuiet, int Direction>
GENERATOR_STEP void ray_moves(ListEnd& end, Square s, const Targets& t) {
  if (!WithQuiet && !(RAYS[Direction][s] & t.enemy)) return;
  const Bitboard reach = ray_reach(Direction, s, t.occupied);
  if constexpr (WithQuiet) {
    for (Bitboard quiet = reach & ~t.occupied; quiet;) {
      const Square sq = leads_to_higher_squares(Direction) ? first_square(quiet) : last_square(quiet);
      quiet ^= square_bit(sq);
      add_quiet(end, s, sq);
    }
  }
  if (reach & t.enemy) add_capture(end, s, first_square(reach & t.enemy));
}

template <bool WithQuiet>
GENERATOR_STEP void bishop_moves(ListEnd& end, Square s, const Targets& t) {
  ray_moves<WithQuiet, UP_LEFT>(end, s, t);
  ray_moves<WithQuiet, UP_RIGHT>(end, s, t);
  ray_moves<WithQuiet, DOWN_LEFT>(end, s, t);
  ray_moves<WithQuiet, DOWN_RIGHT>(end, s, t);
}

template <bool WithQuiet>
GENERATOR_STEP void rook_moves(ListEnd& end, Square s, const Targets& t) {
  ray_moves<WithQuiet, UP>(end, s, t);
  ray_moves<WithQuiet, LEFT>(end, s, t);
  ray_moves<WithQuiet, RIGHT>(end, s, t);
  ray_moves<WithQuiet, DOWN>(end, s, t);
}

template <bool WithQuiet>
GENERATOR_STEP void queen_moves(ListEnd& end, Square s, const Targets& t) {
  ray_moves<WithQuiet, UP_LEFT>(end, s, t);
  ray_moves<WithQuiet, UP>(end, s, t);
  ray_moves<WithQuiet, UP_RIGHT>(end, s, t);
  ray_moves<WithQuiet, LEFT>(end, s, t);
  ray_moves<WithQuiet, RIGHT>(end, s, t);
  ray_moves<WithQuiet, DOWN_LEFT>(end, s, t);
  ray_moves<WithQuiet, DOWN>(end, s, t);
  ray_moves<WithQuiet, DOWN_RIGHT>(end, s, t);
}

// By the rights alone: whether the squares are empty or attacked, or even
// hold the king and rook, is for make_move to decide.
void castling_moves(ListEnd& end) {
  for (const Castling& c : CASTLINGS)
    if (c.color == game.to_move && (game.castle_rights & c.right))
      add_move(end, c.king_from, c.king_to, MF_CASTLE);
}

// An en-passant capture needs the square passed over on the mover's capture
// rank, empty, with the enemy pawn that just advanced in front of it. After a
// double advance in play this always holds; the test keeps set-up text and
// a side-to-move swap from capturing a pawn that is not there.
void en_passant_moves(ListEnd& end) {
  const Square e = game.ep_square;
  if (e == NO_SQUARE) return;
  const int flags = MF_PAWN_MOVE | MF_EN_PASSANT | MF_CAPTURE;
  if (game.to_move == WHITE) {
    if (row_of(e) != 2 || game.sq_color[e] != VACANT || !is_pawn(e + 8, BLACK)) return;
    if (column_of(e) != 0 && is_pawn(e + 7, WHITE)) add_move(end, e + 7, e, flags);
    if (column_of(e) != 7 && is_pawn(e + 9, WHITE)) add_move(end, e + 9, e, flags);
  } else {
    if (row_of(e) != 5 || game.sq_color[e] != VACANT || !is_pawn(e - 8, WHITE)) return;
    if (column_of(e) != 0 && is_pawn(e - 9, BLACK)) add_move(end, e - 9, e, flags);
    if (column_of(e) != 7 && is_pawn(e - 7, BLACK)) add_move(end, e - 7, e, flags);
  }
}

// The pieces that may have a capture or a promotion: knights, kings and pawns
// that attack an enemy piece, pawns one step from promoting, sliders with an
// enemy piece on their lines (perhaps behind another piece).
Bitboard capture_candidates(int side, Bitboard enemy) {
  const Bitboard* own = game.piece_bb[side];
  Bitboard candidates =
      (own[KNIGHT] & knight_steps_of_set(enemy)) | (own[KING] & king_steps_of_set(enemy)) |
      (own[PAWN] & (pawn_attacks_of_set(side ^ 1, enemy) | (side == WHITE ? ROW_7 : ROW_2)));
  for (Bitboard set = own[BISHOP] | own[QUEEN]; set;) {
    const Square s = pop_first_square(set);
    if (BISHOP_LINES[s] & enemy) candidates |= square_bit(s);
  }
  for (Bitboard set = own[ROOK] | own[QUEEN]; set;) {
    const Square s = pop_first_square(set);
    if (ROOK_LINES[s] & enemy) candidates |= square_bit(s);
  }
  return candidates;
}

// The side's pieces in square order, each by its kind; then castling and en
// passant. The capture generator visits only the pieces that may capture.
template <bool WithQuiet>
void generate() {
  game.ply_first[game.search_ply + 1] = game.ply_first[game.search_ply];
  ListEnd end = end_of_list();
  const Bitboard own = game.color_bb[game.to_move];
  const Targets t{game.color_bb[game.waiting], own | game.color_bb[game.waiting]};
  for (Bitboard pieces = WithQuiet ? own : capture_candidates(game.to_move, t.enemy); pieces;) {
    const Square s = pop_first_square(pieces);
    switch (game.sq_piece[s]) {
      case PAWN: pawn_moves<WithQuiet>(end, s); break;
      case KNIGHT: step_moves<WithQuiet>(end, s, KNIGHT_STEPS[s], t); break;
      case BISHOP: bishop_moves<WithQuiet>(end, s, t); break;
      case ROOK: rook_moves<WithQuiet>(end, s, t); break;
      case QUEEN: queen_moves<WithQuiet>(end, s, t); break;
      default: step_moves<WithQuiet>(end, s, KING_STEPS[s], t); break;
    }
  }
  if (WithQuiet) castling_moves(end);
  en_passant_moves(end);
  close_list(end);
}

#undef GENERATOR_STEP

}  // namespace

void generate_moves() { generate<true>(); }

void generate_captures() { generate<false>(); }

bool losing_capture(int from, int to) {
  if (MATERIAL_VALUE[game.sq_piece[to]] >= MATERIAL_VALUE[game.sq_piece[from]] - LOSING_CAPTURE_MARGIN)
    return false;
  return pawn_defends(to);
}

bool pawn_defends(int square) {
  // A pawn of the defender's colour defends the square when a pawn of the
  // other colour standing there would attack it.
  const int defender = game.sq_color[square] == BLACK ? BLACK : WHITE;
  return (PAWN_ATTACKS[defender ^ 1][square] & game.piece_bb[defender][PAWN]) != 0;
}

}  // namespace quor

// Bitboards: a set of squares as one 64-bit word, bit n for square n (a8 is
// bit 0, h1 bit 63), so that the lowest set bit is the first square in the
// board's own order. The masks below are built from the mailbox steps of
// tables.h, so they describe exactly the geometry the mailbox walks do.
#pragma once

#include <array>

#include "board/tables.h"
#include "board/types.h"

namespace quor {

constexpr Bitboard square_bit(Square sq) { return Bitboard(1) << sq; }

// The first and the last square of a non-empty set, in square order.
inline Square first_square(Bitboard set) { return __builtin_ctzll(set); }
inline Square last_square(Bitboard set) { return 63 - __builtin_clzll(set); }

// Removes the first square of a non-empty set and returns it.
inline Square pop_first_square(Bitboard& set) {
  const Square sq = first_square(set);
  set &= set - 1;
  return sq;
}

// The eight line directions in the order of the queen's mailbox steps
// (-11, -10, -9, -1, 1, 9, 10, 11): "up" is towards rank 8. The first four
// lead to lower square numbers, the last four to higher ones.
enum Direction : int { UP_LEFT, UP, UP_RIGHT, LEFT, RIGHT, DOWN_LEFT, DOWN, DOWN_RIGHT };
constexpr bool leads_to_higher_squares(int direction) { return direction >= RIGHT; }

// A bishop's, a rook's and a queen's directions, in their mailbox table order.
inline constexpr int BISHOP_DIRECTIONS[4] = {UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT};
inline constexpr int ROOK_DIRECTIONS[4] = {UP, LEFT, RIGHT, DOWN};
inline constexpr int QUEEN_DIRECTIONS[8] = {UP_LEFT, UP, UP_RIGHT, LEFT, RIGHT, DOWN_LEFT, DOWN, DOWN_RIGHT};

namespace detail {

constexpr Bitboard steps_from(Square from, const int* offsets, int count) {
  Bitboard set = 0;
  for (int i = 0; i < count; ++i) {
    const Square to = step_square(from, offsets[i]);
    if (to != -1) set |= square_bit(to);
  }
  return set;
}

constexpr std::array<Bitboard, 64> build_step_masks(int piece) {
  std::array<Bitboard, 64> masks{};
  for (Square sq = 0; sq < 64; ++sq) masks[sq] = steps_from(sq, MOVE_OFFSETS[piece], OFFSET_COUNT[piece]);
  return masks;
}

// Pawns of colour c on a square attack: White towards rank 8 (-11, -9),
// Black towards rank 1 (9, 11).
constexpr std::array<std::array<Bitboard, 64>, 2> build_pawn_attacks() {
  constexpr int white_captures[2] = {-11, -9};
  constexpr int black_captures[2] = {9, 11};
  std::array<std::array<Bitboard, 64>, 2> masks{};
  for (Square sq = 0; sq < 64; ++sq) {
    masks[WHITE][sq] = steps_from(sq, white_captures, 2);
    masks[BLACK][sq] = steps_from(sq, black_captures, 2);
  }
  return masks;
}

constexpr std::array<std::array<Bitboard, 64>, 8> build_rays() {
  std::array<std::array<Bitboard, 64>, 8> rays{};
  for (int direction = 0; direction < 8; ++direction)
    for (Square from = 0; from < 64; ++from)
      for (Square sq = step_square(from, MOVE_OFFSETS[QUEEN][direction]); sq != -1;
           sq = step_square(sq, MOVE_OFFSETS[QUEEN][direction]))
        rays[direction][from] |= square_bit(sq);
  return rays;
}

}  // namespace detail

// Squares a knight or a king on a square reaches in one step.
inline constexpr std::array<Bitboard, 64> KNIGHT_STEPS = detail::build_step_masks(KNIGHT);
inline constexpr std::array<Bitboard, 64> KING_STEPS = detail::build_step_masks(KING);

// Squares a pawn of a colour on a square attacks.
inline constexpr std::array<std::array<Bitboard, 64>, 2> PAWN_ATTACKS = detail::build_pawn_attacks();

// RAYS[d][sq]: every square from sq (exclusive) to the edge in direction d.
inline constexpr std::array<std::array<Bitboard, 64>, 8> RAYS = detail::build_rays();

// Squares a bishop or a rook on an empty board reaches.
namespace detail {
constexpr std::array<Bitboard, 64> build_line_masks(const int* directions) {
  std::array<Bitboard, 64> masks{};
  for (Square sq = 0; sq < 64; ++sq)
    for (int i = 0; i < 4; ++i) masks[sq] |= RAYS[directions[i]][sq];
  return masks;
}
}  // namespace detail
inline constexpr std::array<Bitboard, 64> BISHOP_LINES = detail::build_line_masks(BISHOP_DIRECTIONS);
inline constexpr std::array<Bitboard, 64> ROOK_LINES = detail::build_line_masks(ROOK_DIRECTIONS);

// Files a, b, g and h, for shifting whole sets without wrapping around.
constexpr Bitboard FILE_A = 0x0101010101010101ull, FILE_B = FILE_A << 1;
constexpr Bitboard FILE_H = FILE_A << 7, FILE_G = FILE_A << 6;

// Every square a knight, a king or a pawn of `color` standing on any square
// of `set` attacks, by shifting the whole set. The steps are symmetric: a
// knight on x attacks y exactly when one on y attacks x, and a pawn of one
// colour on x attacks y exactly when one of the other colour on y attacks x.
constexpr Bitboard knight_steps_of_set(Bitboard set) {
  return (set & ~FILE_A) >> 17 | (set & ~FILE_H) >> 15 | (set & ~(FILE_A | FILE_B)) >> 10 |
         (set & ~(FILE_G | FILE_H)) >> 6 | (set & ~(FILE_A | FILE_B)) << 6 |
         (set & ~(FILE_G | FILE_H)) << 10 | (set & ~FILE_A) << 15 | (set & ~FILE_H) << 17;
}
constexpr Bitboard king_steps_of_set(Bitboard set) {
  return (set & ~FILE_A) >> 9 | set >> 8 | (set & ~FILE_H) >> 7 | (set & ~FILE_A) >> 1 |
         (set & ~FILE_H) << 1 | (set & ~FILE_A) << 7 | set << 8 | (set & ~FILE_H) << 9;
}
constexpr Bitboard pawn_attacks_of_set(int color, Bitboard set) {
  return color == WHITE ? (set & ~FILE_A) >> 9 | (set & ~FILE_H) >> 7
                        : (set & ~FILE_A) << 7 | (set & ~FILE_H) << 9;
}

namespace detail {
constexpr bool set_shifts_match_the_masks() {
  for (Square sq = 0; sq < 64; ++sq)
    if (knight_steps_of_set(square_bit(sq)) != KNIGHT_STEPS[sq] ||
        king_steps_of_set(square_bit(sq)) != KING_STEPS[sq] ||
        pawn_attacks_of_set(WHITE, square_bit(sq)) != PAWN_ATTACKS[WHITE][sq] ||
        pawn_attacks_of_set(BLACK, square_bit(sq)) != PAWN_ATTACKS[BLACK][sq])
      return false;
  return true;
}
}  // namespace detail
static_assert(detail::set_shifts_match_the_masks(), "whole-set steps agree with the masks of each square");

// The nearest square of a non-empty set on a ray from its start.
inline Square nearest_on_ray(int direction, Bitboard on_ray) {
  return leads_to_higher_squares(direction) ? first_square(on_ray) : last_square(on_ray);
}

// The squares a slider on `from` reaches in `direction` over `occupied`: the
// empty squares and the first occupied one, whatever stands there.
inline Bitboard ray_reach(int direction, Square from, Bitboard occupied) {
  const Bitboard ray = RAYS[direction][from];
  const Bitboard blockers = ray & occupied;
  return blockers ? ray ^ RAYS[direction][nearest_on_ray(direction, blockers)] : ray;
}

static_assert(KNIGHT_STEPS[A8] == (square_bit(B6) | square_bit(C7)), "knight in the corner");
static_assert(KING_STEPS[H1] == (square_bit(G1) | square_bit(G2) | square_bit(H2)), "king in the corner");
static_assert(PAWN_ATTACKS[WHITE][E2] == (square_bit(D3) | square_bit(F3)) && PAWN_ATTACKS[WHITE][A8] == 0 &&
                  PAWN_ATTACKS[BLACK][A7] == square_bit(B6),
              "pawn captures");
static_assert(RAYS[UP][E1] == (square_bit(E2) | square_bit(E3) | square_bit(E4) | square_bit(E5) |
                               square_bit(E6) | square_bit(E7) | square_bit(E8)),
              "a file");
static_assert(RAYS[DOWN_RIGHT][G2] == square_bit(H1) && RAYS[LEFT][A5] == 0, "rays end at the edge");

}  // namespace quor

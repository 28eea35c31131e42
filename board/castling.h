// Castling: the four ways, their rights and squares, in one table that
// set-up, move generation and make_move all read.
#pragma once

#include <array>

#include "board/types.h"

namespace quor {

// Bits of castle_rights.
enum CastleRight : int { WHITE_SHORT = 1, WHITE_LONG = 2, BLACK_SHORT = 4, BLACK_LONG = 8 };

struct Castling {
  int right;                       // the castle_rights bit it needs
  int color;                       // the side that castles
  char fen_letter;                 // its letter in the castling field of FEN text
  Square king_from, king_to;       // the move word names the king's move
  Square rook_from, rook_to;       // the rook moves with it
  Square must_be_empty[3];         // between king and rook; NO_SQUARE pads the short side
  Square must_not_be_attacked[2];  // the square the king passes and its destination
};

// In the order generation appends them (for each side short, then long) and
// FEN writes their letters.
inline constexpr Castling CASTLINGS[4] = {
    {WHITE_SHORT, WHITE, 'K', E1, G1, H1, F1, {F1, G1, NO_SQUARE}, {F1, G1}},
    {WHITE_LONG, WHITE, 'Q', E1, C1, A1, D1, {B1, C1, D1}, {C1, D1}},
    {BLACK_SHORT, BLACK, 'k', E8, G8, H8, F8, {F8, G8, NO_SQUARE}, {F8, G8}},
    {BLACK_LONG, BLACK, 'q', E8, C8, A8, D8, {B8, C8, D8}, {C8, D8}},
};

// The castling whose king goes to `king_to` (a castling move's to_sq).
constexpr const Castling& castling_to(Square king_to) {
  for (const Castling& c : CASTLINGS)
    if (c.king_to == king_to) return c;
  return CASTLINGS[0];  // generated castling moves always name one of the four
}

namespace detail {
constexpr std::array<int, 64> build_castle_keep_mask() {
  std::array<int, 64> mask{};
  for (int& m : mask) m = WHITE_SHORT | WHITE_LONG | BLACK_SHORT | BLACK_LONG;
  for (const Castling& c : CASTLINGS) {
    mask[c.king_from] &= ~c.right;
    mask[c.rook_from] &= ~c.right;
  }
  return mask;
}
}  // namespace detail

// castle_rights kept when a move starts or ends on the square: moving a king
// or rook from home, or capturing a rook at home, loses the rights that
// depend on it.
inline constexpr std::array<int, 64> CASTLE_KEEP_MASK = detail::build_castle_keep_mask();

static_assert(CASTLE_KEEP_MASK[A8] == 7 && CASTLE_KEEP_MASK[E8] == 3 && CASTLE_KEEP_MASK[H8] == 11 &&
                  CASTLE_KEEP_MASK[A1] == 13 && CASTLE_KEEP_MASK[E1] == 12 && CASTLE_KEEP_MASK[H1] == 14 &&
                  CASTLE_KEEP_MASK[D4] == 15,
              "castling masks");

}  // namespace quor

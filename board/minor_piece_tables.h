// The knights' and bishops' piece-square tables, from White's point of view,
// laid out like the board with rank 8 on top (entry 0 is a8); a Black piece
// reads the table at the mirrored square. They live with the board because
// the board keeps their sum over each colour's knights and bishops as pieces
// move (GameState::minor_table_sum), so the evaluation reads one number
// instead of walking the pieces.
#pragma once

#include <array>

#include "board/types.h"

namespace quor {

// clang-format off
inline constexpr int PST_KNIGHT[64] = {
   -10, -10, -10, -10, -10, -10, -10, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10, -30, -10, -10, -10, -10, -30, -10,
};

inline constexpr int PST_BISHOP[64] = {
   -10, -10, -10, -10, -10, -10, -10, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10, -10, -20, -10, -10, -20, -10, -10,
};
// clang-format on

namespace detail {
constexpr std::array<std::array<std::array<int, 64>, 6>, 2> build_minor_table_values() {
  std::array<std::array<std::array<int, 64>, 6>, 2> values{};
  for (int color = WHITE; color <= BLACK; ++color)
    for (int sq = 0; sq < 64; ++sq) {
      const int seen = color == WHITE ? sq : sq ^ 56;
      values[color][KNIGHT][sq] = PST_KNIGHT[seen];
      values[color][BISHOP][sq] = PST_BISHOP[seen];
    }
  return values;
}
}  // namespace detail

// MINOR_TABLE_VALUE[colour][piece][square]: what a piece adds to its colour's
// minor_table_sum standing on the square; 0 for every kind but knights and
// bishops.
inline constexpr std::array<std::array<std::array<int, 64>, 6>, 2> MINOR_TABLE_VALUE =
    detail::build_minor_table_values();

static_assert(MINOR_TABLE_VALUE[WHITE][KNIGHT][B1] == -30 && MINOR_TABLE_VALUE[BLACK][KNIGHT][B8] == -30 &&
                  MINOR_TABLE_VALUE[BLACK][BISHOP][C8] == -20 && MINOR_TABLE_VALUE[WHITE][ROOK][A1] == 0,
              "Black reads the tables mirrored; other pieces add nothing");

}  // namespace quor

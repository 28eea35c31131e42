// Fixed tables of board geometry and material.
//
// Steps across the board go through a ten-by-twelve "mailbox": the 8x8 board
// sits inside two border rows above and below and one border column on each
// side, so any knight or king step from a real square lands on a real square
// or on a border cell, and leaving the board is one table lookup. In cell
// steps -10 is one rank up (towards rank 8), +10 one rank down, -1 one file
// towards file a, +1 towards file h; -11/-9 are the upward diagonals and
// +9/+11 the downward ones.
#pragma once

#include <array>

#include "board/types.h"

namespace quor {

namespace detail {
constexpr std::array<int, 120> build_square_of_cell() {
  std::array<int, 120> table{};
  for (int cell = 0; cell < 120; ++cell) table[cell] = -1;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) table[21 + 10 * row + column] = 8 * row + column;
  return table;
}
constexpr std::array<int, 64> build_cell_of_square() {
  std::array<int, 64> table{};
  for (int sq = 0; sq < 64; ++sq) table[sq] = 21 + 10 * row_of(sq) + column_of(sq);
  return table;
}
constexpr std::array<int, 64> build_mirror_square() {
  std::array<int, 64> table{};
  for (int sq = 0; sq < 64; ++sq) table[sq] = sq ^ 56;
  return table;
}
}  // namespace detail

// Mailbox cell -> square (-1 for a border cell), and square -> cell.
inline constexpr std::array<int, 120> SQUARE_OF_CELL = detail::build_square_of_cell();
inline constexpr std::array<int, 64> CELL_OF_SQUARE = detail::build_cell_of_square();

// Direction steps per piece, in the order move generation walks them.
// Pawns are generated separately and have no row here.
inline constexpr int MOVE_OFFSETS[6][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},            // pawn
    {-21, -19, -12, -8, 8, 12, 19, 21},  // knight
    {-11, -9, 9, 11, 0, 0, 0, 0},        // bishop
    {-10, -1, 1, 10, 0, 0, 0, 0},        // rook
    {-11, -10, -9, -1, 1, 9, 10, 11},    // queen
    {-11, -10, -9, -1, 1, 9, 10, 11},    // king
};
inline constexpr int OFFSET_COUNT[6] = {0, 8, 4, 4, 8, 8};
inline constexpr int IS_SLIDER[6] = {0, 0, 1, 1, 1, 0};

// The same file on the mirrored rank (a8 <-> a1): the square seen by Black.
inline constexpr std::array<int, 64> MIRROR_SQUARE = detail::build_mirror_square();

inline constexpr char PIECE_LETTERS[] = "PNBRQK";

inline constexpr const char* square_names[64] = {
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
};

inline constexpr char START_FEN[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// Material in the engine's unit, in which a pawn is worth 90.
inline constexpr int MATERIAL_VALUE[6] = {90, 300, 300, 500, 900, 0};

// One step from a square along a mailbox offset; -1 when it leaves the board.
constexpr int step_square(Square from, int offset) { return SQUARE_OF_CELL[CELL_OF_SQUARE[from] + offset]; }

// Compile-time checks of the tables that are easy to get wrong.
static_assert(SQUARE_OF_CELL[21] == 0 && SQUARE_OF_CELL[28] == 7 && SQUARE_OF_CELL[91] == 56 &&
                  SQUARE_OF_CELL[98] == 63,
              "corners of the mailbox");
static_assert(SQUARE_OF_CELL[20] == -1 && SQUARE_OF_CELL[29] == -1 && SQUARE_OF_CELL[30] == -1 &&
                  SQUARE_OF_CELL[99] == -1 && SQUARE_OF_CELL[119] == -1,
              "border cells");
static_assert(CELL_OF_SQUARE[0] == 21 && CELL_OF_SQUARE[7] == 28 && CELL_OF_SQUARE[8] == 31 &&
                  CELL_OF_SQUARE[63] == 98,
              "square to cell");
static_assert(MIRROR_SQUARE[0] == 56 && MIRROR_SQUARE[52] == 12, "a8 mirrors to a1, e2 to e7");
static_assert(step_square(0, -1) == -1 && step_square(7, 1) == -1 && step_square(0, -10) == -1 &&
                  step_square(63, 10) == -1 && step_square(56, -21) == -1,
              "steps off the board");

namespace detail {
constexpr bool cells_round_trip() {
  for (int sq = 0; sq < 64; ++sq)
    if (SQUARE_OF_CELL[CELL_OF_SQUARE[sq]] != sq) return false;
  int real_cells = 0;
  for (int cell = 0; cell < 120; ++cell)
    if (SQUARE_OF_CELL[cell] != -1) ++real_cells;
  return real_cells == 64;
}
constexpr bool start_material_is_3100() {
  return 2 * MATERIAL_VALUE[KNIGHT] + 2 * MATERIAL_VALUE[BISHOP] + 2 * MATERIAL_VALUE[ROOK] +
             MATERIAL_VALUE[QUEEN] + MATERIAL_VALUE[KING] ==
         3100;
}
}  // namespace detail
static_assert(detail::cells_round_trip(), "CELL_OF_SQUARE and SQUARE_OF_CELL are inverse");
static_assert(detail::start_material_is_3100(), "one side's pieces are worth 3100");

}  // namespace quor

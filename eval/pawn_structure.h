// The terms of the evaluation that only the pawns decide, kept for each
// placement of the pawns met: a search meets the same pawn structures again
// and again, while the pieces move around them.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

// Where a king stands for its pawn surroundings: on the queen's wing (a-c),
// on the d- or e-file, on the king's wing (f-h).
inline constexpr int king_zone_of_file[8] = {0, 0, 0, 1, 2, 3, 3, 3};
constexpr int KING_ZONES = 4;

struct alignas(64) PawnStructure {
  Bitboard pawns[2];                             // the placement described: each colour's pawns
  std::int16_t pawn_terms[2];                    // eval_white_pawn (eval_black_pawn) summed
  std::int8_t rook_file_bonus[2][8];             // what a white (black) rook earns on each file
                                                 // (a-file first): open, half-open or nothing
  std::int8_t king_surroundings[2][KING_ZONES];  // white (black) king_surroundings by king zone
  bool filled;                                   // false for a slot never written
};

// The pawn structure of the position on the board: looked up by the exact
// placement of both colours' pawns, or computed (through the scratch
// rear_pawn_row) and kept.
const PawnStructure& pawn_structure();

}  // namespace quor

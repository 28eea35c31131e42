// The terms of the evaluation that only the pawns decide, kept for each
// placement of the pawns met: a search meets the same few pawn structures
// again and again, while the pieces move around them.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

struct PawnStructure {
  Bitboard pawns[2];                     // the placement described: each colour's pawns
  bool filled;                           // false for a slot never written
  std::int8_t rear_pawn_row[2][10];      // as evaluate's scratch of the same name
  int pawn_terms[2];                     // eval_white_pawn (eval_black_pawn) summed over the colour's pawns
  std::int16_t king_surroundings[2][8];  // white (black) king_surroundings by the king's file
};

// The pawn structure of the position on the board: looked up by the exact
// placement of both colours' pawns, or computed and kept. Either way it
// leaves evaluate's scratch rear_pawn_row filled for the position.
const PawnStructure& pawn_structure();

}  // namespace quor

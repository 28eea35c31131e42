// Attack detection and the check test.
#pragma once

#include "board/types.h"

namespace quor {

// True when a piece of colour `side` attacks `square` (whatever stands on it).
bool square_attacked(Square square, int side);

// square_attacked on a board that is not the game's: `own` holds the squares
// of side's pieces by kind, `colors` the squares of each colour's pieces.
bool square_attacked_on(Square square, int side, const Bitboard own[6], const Bitboard colors[2]);

// True when the king of `side` is attacked, or when `side` has no king.
// With several kings (only from set-up text) the lowest-numbered one counts.
bool side_in_check(int side);

// The lowest-numbered square holding a king of `side`, or NO_SQUARE.
Square find_king(int side);

}  // namespace quor

// Making and taking back moves on the one board. Legality is decided here
// and nowhere else.
#pragma once

#include "board/types.h"

namespace quor {

// Plays a move from the current position's generated list. Returns 1 when
// the move was made, 0 when it was refused (castling conditions, or the
// mover's king attacked afterwards); a refused move leaves every observable
// field as it was.
int make_move(Move move);

// Takes back the move on top of the game record (game_ply must be >= 1).
void unmake_move();

}  // namespace quor

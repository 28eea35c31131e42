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

// The position as it stands is the root of the next search (and of the root
// list the game matches typed moves against): search_ply becomes 0. Called
// by the game before it lists the root moves and by the search as it starts.
void mark_search_root();

// 1 when make_move would play the move here; the position is left as it is.
int move_is_legal(Move move);

// The first move of the root list (ply 0), in the list's current order,
// that is legal here; NO_MOVE when the side to move has none.
Move first_legal_root_move();

}  // namespace quor

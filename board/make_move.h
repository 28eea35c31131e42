// Making and taking back moves on the one board. Legality is decided here
// and nowhere else.
#pragma once

#include "board/types.h"

namespace quor {

// Plays a move from the current position's generated list. True when the
// move was made, false when it was refused (castling conditions, or the
// mover's king attacked afterwards); a refused move leaves every observable
// field as it was.
bool make_move(Move move);

// Takes back the move on top of the game record (game_ply must be >= 1).
void unmake_move();

// The position as it stands is the root of the next search (and of the root
// list the game matches typed moves against): search_ply becomes 0. Called
// by the game before it lists the root moves and by the search as it starts.
void mark_search_root();

// True when make_move would play the move here; the position is left as it is.
bool move_is_legal(Move move);

// The first move of the root list (ply 0), in the list's current order,
// that is legal here; NO_MOVE when the side to move has none.
Move first_legal_root_move();

}  // namespace quor

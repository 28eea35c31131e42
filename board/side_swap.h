// Changing the side to move without a move: the search's null move, and a
// front end giving the move to a side. Neither touches the board arrays or
// the hash (the null move by design: it is taken back before anything
// compares hashes with it), so both keep the hash as it was.
#pragma once

#include "board/types.h"

namespace quor {

// What a null move changes besides the sides, for taking it back.
struct NullMoveUndo {
  int ep_square;    // ep_square before the null move
  int fifty_count;  // fifty_count before the null move
};

// The side to move passes: the sides swap, the en-passant square goes, and
// the fifty count becomes 0 so that a search below sees no repetition of a
// position before the pass. No record is made and the plies stay: the search
// below runs at the same ply, on the same ply's move list.
NullMoveUndo make_null_move();

// Takes back the null move that returned `undo`.
void unmake_null_move(const NullMoveUndo& undo);

// Gives the move to `side`, changing nothing else of the position.
void set_side_to_move(int side);

}  // namespace quor

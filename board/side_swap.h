// Changing the side to move without a move: the search's null move, and a
// front end giving the move to a side. The null move touches neither the
// board arrays nor hash_key (by design: it is taken back before anything
// compares hashes with it); position_key follows the position, so that the
// moves made below it get their true hash. Giving the move to the other side
// starts a fresh game from the position, hash included.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

// What a null move changes besides the sides, for taking it back.
struct NullMoveUndo {
  int ep_square;               // ep_square before the null move
  int fifty_count;             // fifty_count before the null move
  std::uint32_t position_key;  // position_key before the null move
};

// The side to move passes: the sides swap, the en-passant square goes, and
// the fifty count becomes 0 so that a search below sees no repetition of a
// position before the pass. No record is made and the plies stay: the search
// below runs at the same ply, on the same ply's move list.
NullMoveUndo make_null_move();

// Takes back the null move that returned `undo`.
void unmake_null_move(const NullMoveUndo& undo);

// Gives the move to `side`. When that is the side to move already, nothing
// changes. Otherwise the position is set up afresh with the other side to
// move, as its FEN text with the other side letter would set it up: the game
// record and the fifty-move count start again at 0 (the moves before were
// played with the other side to move, so no take-back may cross this point),
// the en-passant square goes (only the side that just moved could have made
// it) and the hash is computed for the new side to move. Placement and
// castling rights stay. Whether the side that loses the move stands in check
// is for the caller to decide.
void set_side_to_move(int side);

}  // namespace quor

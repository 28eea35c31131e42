// A consistency check of the position for checked builds: both board arrays
// agree, the side to move and the waiting side are opposite, the en-passant
// square is on the board or absent, and the hash equals a fresh computation.
// Built in with -DQUOR_CHECKED=ON; in a normal build the macro is empty.
#pragma once

namespace quor {

// Returns 1 when the position is consistent, else 0.
int position_is_consistent();

// The search's null move swaps the side to move without touching the hash,
// so a take-back that returns to a null-move position restores a hash that
// differs from a fresh computation by design. The search marks the game ply
// of each null move it has open (checked builds only); the hash test is
// skipped at those plies.
void note_null_move(int game_ply, bool open);

// XBoard's "white" and "black" give the move to a side and leave the hash as
// it was, so the position at that game ply, and any earlier one that a
// take-back restores, may carry a hash that differs from a fresh
// computation. The hash test is skipped at those plies from then on.
void note_hash_left_stale(int game_ply);

// Aborts with a message naming the failed test when the position is not
// consistent.
void check_position_or_abort(const char* where);

}  // namespace quor

#ifdef QUOR_CHECKED
#define QUOR_CHECK_POSITION() ::quor::check_position_or_abort(__func__)
#else
#define QUOR_CHECK_POSITION() ((void)0)
#endif

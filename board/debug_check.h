// A consistency check of the position for checked builds: both board arrays
// agree, the side to move and the waiting side are opposite, the en-passant
// square is on the board or absent, the bitboards, material counts, knight
// and bishop table sums and position_key kept beside the arrays equal a fresh count from them, and the
// hash equals a fresh computation.
// Built in with -DQUOR_CHECKED=ON, it runs after every change of the position
// (a move made or taken back, a null move made or taken back, a side swap, a
// set-up); in a normal build the check and its bookkeeping compile away.
#pragma once

namespace quor {

// True when the position is consistent.
bool position_is_consistent();

// Aborts with a message naming the failed test when the position is not
// consistent.
void check_position_or_abort(const char* where);

// Aborts with a message naming a contract (QUOR_EXPECT, below) that failed.
[[noreturn]] void contract_failed(const char* condition, const char* where);

#ifdef QUOR_CHECKED
// The null move swaps the side to move without touching the hash, so a
// take-back that returns to a null-move position restores a hash that
// differs from a fresh computation by design. The game ply of each open
// null move is marked; the hash test is skipped there.
void note_null_move(int game_ply, bool open);

// A set-up starts a fresh game: no ply is excused any more.
void forget_hash_exemptions();
#else
inline void note_null_move(int, bool) {}
inline void forget_hash_exemptions() {}
#endif

}  // namespace quor

// QUOR_EXPECT(condition) states a contract where its invariant lives
// (make_move, unmake_move, the set-up, the record's bounds): the checked
// build aborts naming the condition and the function when it does not hold;
// elsewhere it compiles away and the condition is not evaluated.
#ifdef QUOR_CHECKED
#define QUOR_CHECK_POSITION() ::quor::check_position_or_abort(__func__)
#define QUOR_EXPECT(condition) ((condition) ? (void)0 : ::quor::contract_failed(#condition, __func__))
#else
#define QUOR_CHECK_POSITION() ((void)0)
#define QUOR_EXPECT(condition) ((void)0)
#endif

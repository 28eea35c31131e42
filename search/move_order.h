// The two move-ordering steps shared by both searches.
#pragma once

namespace quor {

constexpr int PV_MOVE_BONUS = 10000000;

// Swaps the best-scored remaining entry of the current ply's list (from `i`
// on; the first of equal scores) into position i. Only entries scoring above
// -1 displace the entry already at i.
void pick_next_move(int i);

// Raises the score of the previous iteration's PV move for this ply, when
// it is in the current list, and says in on_pv_line whether it was found.
void promote_pv_move();

}  // namespace quor

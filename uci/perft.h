// Perft with a divide, as move-generation tools read it: each legal root
// move with the number of leaf positions under it, then the total.
#pragma once

#include <cstdint>

namespace quor {

// The leaf positions `depth` plies below the current position (1 at depth
// 0). Ends early, with a partial count, once a search stop is requested.
std::uint64_t count_leaves(int depth);

// Writes "MOVE: LEAVES" for each legal root move, an empty line and "Nodes
// searched: TOTAL", each line in one call. The depth is capped where the
// move lists and the game record run out. A stop requested meanwhile ends
// it with "info string perft stopped" in place of the total.
void print_perft_divide(int depth);

}  // namespace quor

// Perft with its divide in the words move-generation tools read: each legal
// root move with the number of leaf positions under it, then the total. UCI
// answers "go perft N" with it; any front end may.
#pragma once

namespace quor {

// Writes "MOVE: LEAVES" for each legal root move, an empty line and "Nodes
// searched: TOTAL", each line in one call. The depth is capped where the
// move lists and the game record run out. A stop requested meanwhile ends
// the count: false then, and no total is written.
bool print_perft_divide(int depth);

}  // namespace quor

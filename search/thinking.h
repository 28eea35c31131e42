// The search's thinking as each front end shows it: one line per completed
// iteration, or per root line when the search looks for several (MultiPV).
#pragma once

#include "board/types.h"

namespace quor {

// Writes one line in the form of `mode` (SEARCH_OUTPUT_TABLE: the console's
// "%3d  %9d  %5d " columns; SEARCH_OUTPUT_XBOARD: "depth score centiseconds
// nodes"; SEARCH_OUTPUT_UCI: "info depth ..." with "multipv K" when K > 0),
// then the moves, and flushes. Nothing for SEARCH_OUTPUT_SILENT.
void print_thinking_line(int mode, int depth, int multipv, int score, const Move* moves, int length);

}  // namespace quor

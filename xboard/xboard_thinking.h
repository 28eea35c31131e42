// XBoard's thinking output ("post"): a line per completed iteration,
// "depth score centiseconds nodes" and the line, the score in centipawns
// or, for a mate, 100000 plus the moves to it.
#pragma once

#include "search/report.h"

namespace quor {

const SearchReport& xboard_thinking_report();

}  // namespace quor

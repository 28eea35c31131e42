// The search's root when the limits ask for several lines (MultiPV) or for a
// level below full strength (search/level.h). search_position comes here
// only then: with one line at full strength nothing of this runs.
#pragma once

#include "search/limits.h"
#include "search/report.h"

namespace quor {

// True when the limits ask for the single-line search at full strength.
bool searches_one_line(const SearchLimits& limits);

// The limits with a level's node budget joined to their node limit.
SearchLimits limits_at_level(const SearchLimits& limits);

// Iterative deepening for the lines the limits show, and for a level at
// least its own number of lines; each depth's lines are reported to `report`.
// At full strength pv_table row 0 holds line 1, the single-line search's
// line (search/multipv.h); a level puts there the line it chose among those
// of the deepest depth it completed, with limits.human_pace then waits for
// its pace (search/level_pace.h), and reports the chosen line last as the
// played line, with its score (numbered as among that depth's lines when
// several are shown).
void deepen_at_level(const SearchReport& report, const SearchLimits& limits);

}  // namespace quor

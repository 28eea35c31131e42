// Several best lines at once (UCI's MultiPV): at every depth the root is
// searched once for each line, each time without the first moves of the
// lines found before at that depth. The first search of a depth is exactly
// the single-line search's iteration (same history, same line to follow), so
// line 1 and its score are the single-line search's at every depth; the
// other lines cost extra nodes only and leave nothing behind for it.
#pragma once

#include "board/types.h"
#include "search/report.h"

namespace quor {

constexpr int MAX_ROOT_LINES = 16;

// One line: a root move, the best reply sequence found after it, and its
// score for the side to move.
struct RootLine {
  int score;
  int length;  // moves in `moves`, at least 1
  Move moves[MAX_SEARCH_PLY];
};

// The lines of one depth, best first: count lines, or fewer when the root
// has fewer moves to search (or, at depth 1 only, when the search ended
// before it found them all).
struct RootLines {
  int depth;
  int count;  // 0: not even line 1 of depth 1 was completed
  RootLine line[MAX_ROOT_LINES];
};

// Iterative deepening to `depth_limit` for `line_count` lines
// (1..MAX_ROOT_LINES) in the running search, whose clock, counters and
// tables search_position has set up. Every line completed is reported to
// `report`; the first `shown_lines` of each depth are, with multipv numbers
// when shown_lines > 1. `*lines` receives the deepest depth whose lines all
// completed, or the lines depth 1 completed when it did not complete all. Line 1's move of the deepest depth
// whose line 1 completed (or of the root moves an interrupted one completed) is left in pv_table[0][0], with
// its line in pv_table row 0, as the single-line search leaves them.
//
// A later line's score is its search's, but never above the line before:
// the earlier search met the move too and already held it to that score,
// which a search of a narrower move list may miss (null-move cut-offs depend
// on the window), so the lines stay in order.
void deepen_root_lines(const SearchReport& report, int depth_limit, int line_count, int shown_lines,
                       RootLines* lines);

}  // namespace quor

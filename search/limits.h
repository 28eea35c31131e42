// What one search may spend. Every search is given its own limits when it
// starts, and nothing of them outlives it: the next search starts from the
// limits it is given, whatever an earlier search, analysis or hint was told.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

// About 9.3 hours: with these limits the depth limit ends the search.
constexpr int DEFAULT_TIME_BUDGET_MS = 33554432;
constexpr int DEFAULT_DEPTH_LIMIT = 4;

struct SearchLimits {
  int budget_ms = DEFAULT_TIME_BUDGET_MS;  // the deadline lies this far after the start
  int depth = DEFAULT_DEPTH_LIMIT;         // deepest iteration
  std::int64_t node_limit = 0;             // the search stops at this many nodes; 0 for none
  // A ponder search: it runs without a deadline until a ponderhit is
  // requested, and from that moment has this many milliseconds. Negative
  // for a search that is no ponder search.
  int ponder_budget_ms = -1;
  // The root moves the search may try (UCI's "go searchmoves"), moves of
  // the root list; none (a count of 0) for all of them. The moves belong to
  // the caller and must stay put while the search runs.
  const Move* root_moves = nullptr;
  int root_move_count = 0;
  // The root lines the search reports at each depth (UCI's MultiPV), 1 to
  // MAX_ROOT_LINES (search/multipv.h); with 1 the single-line search.
  int lines = 1;
  // The level the search plays at, in hundredths of a rung of the ladder
  // (search/level.h): 2000, the top, is full strength and the search as it
  // is; below it the search looks for several lines within a node budget
  // and answers with one it chooses.
  int level = 2000;
  // A level below full strength takes a person's time over its move
  // (search/level_pace.h): set for a game move whose budget a clock gave,
  // which full strength would spend. No ponder search paces.
  bool human_pace = false;
  // Called from the clock poll once a second while the search runs (UCI's
  // progress line) with the nodes visited and the milliseconds spent so
  // far; none for no report. It writes, and changes nothing.
  void (*report_progress)(std::int64_t nodes, int elapsed_ms) = nullptr;
};

}  // namespace quor

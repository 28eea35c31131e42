/*
 * Bundles a line with the running search's counters for one callback.
 */
#include "search/report.h"

#include "board/game_state.h"
#include "search/clock.h"

namespace quor {

void report_line(const SearchReport& report, void (*write)(const ReportedLine& line), int depth, int multipv,
                 int score, const Move* moves, int length) {
  // Tested before the clock is read, so an unheard event takes no reading even with reads_clock
  // set.
  if (!write) return;
  const std::int64_t nodes = game.node_count;
  const int ms = report.reads_clock ? elapsed_ms(game.search_start_ms, get_ms()) : 0;
  write(ReportedLine{depth, multipv, score, nodes, ms, moves, length});
}

}  // namespace quor

/*
 * Prints a search line in the form `mode` selects: silence and UCI return early, while the table
 * and XBoard forms write their own columns, then share the move loop and the flush.
 */
#include "search/thinking.h"

#include <cinttypes>
#include <cstdio>

#include "board/game_state.h"
#include "board/move_text.h"
#include "search/clock.h"
#include "search/score_units.h"
#include "search/search.h"
#include "search/uci_info.h"

namespace quor {

void print_thinking_line(int mode, int depth, int multipv, int score, const Move* moves, int length) {
  if (mode == SEARCH_OUTPUT_SILENT) return;
  if (mode == SEARCH_OUTPUT_UCI) return print_uci_line(depth, multipv, score, moves, length);
  if (mode == SEARCH_OUTPUT_TABLE) {
    // The score stays in search units here, and no clock is read.
    std::printf("%3d  %9" PRId64 "  %5d ", depth, game.node_count, score);
  } else {
    const std::int64_t nodes = game.node_count;
    // Integer division drops the rest: 1239 ms prints as 123.
    const int centiseconds = elapsed_ms(game.search_start_ms, get_ms()) / 10;
    std::printf("%d %d %d %" PRId64, depth, xboard_score(score), centiseconds, nodes);
  }
  for (int j = 0; j < length; ++j) std::printf(" %s", move_to_text(moves[j]));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace quor

#include "search/clock.h"

#include "board/game_state.h"
#include "main/get_ms.h"

namespace quor {

std::int64_t fuzz_node_limit = 0;

void check_clock() {
  const int now = get_ms();
  // The deadline has come when the time spent since the start is at least
  // the budget between start and deadline. Both are differences of clock
  // readings, so the test holds when the 32-bit clock wraps during a search,
  // and it agrees with "now >= deadline" whenever no wrap lies in between.
  if (elapsed_ms(game.search_start_ms, now) >=
      elapsed_ms(game.search_start_ms, game.search_deadline_ms))
    game.time_up = 1;
  if (fuzz_node_limit != 0 && game.node_count >= fuzz_node_limit) game.time_up = 1;
}

}  // namespace quor

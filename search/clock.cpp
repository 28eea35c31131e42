#include "search/clock.h"

#include "board/game_state.h"
#include "main/get_ms.h"

namespace quor {

std::int64_t fuzz_node_limit = 0;

void check_clock() {
  const int now = get_ms();
  // The budget is the distance from start to deadline, as a signed count:
  // a negative budget has already run out.
  const std::int64_t budget = elapsed_ms(game.search_start_ms, game.search_deadline_ms);
  const std::int64_t elapsed = std::uint32_t(now) - std::uint32_t(game.search_start_ms);
  if (elapsed >= budget) game.time_up = 1;
  if (fuzz_node_limit != 0 && game.node_count >= fuzz_node_limit) game.time_up = 1;
}

}  // namespace quor

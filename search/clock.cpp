#include "search/clock.h"

#include <chrono>

#include "board/game_state.h"

namespace quor {

namespace {
ClockSource clock_source = steady_clock_reading;
}

std::int64_t fuzz_node_limit = 0;

ClockReading steady_clock_reading() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return ClockReading{ms / 1000, int(ms % 1000)};
}

void set_clock_source(ClockSource source) { clock_source = source ? source : steady_clock_reading; }

int get_ms() {
  const ClockReading reading = clock_source();
  if (reading.millis != 0) game.clock_has_ms = 1;
  const std::uint32_t wrapped = std::uint32_t(reading.seconds) * 1000u + std::uint32_t(reading.millis);
  return int(wrapped);
}

void check_clock() {
  const int now = get_ms();
  // The deadline has come when the time spent since the start is at least
  // the budget between start and deadline. Both are differences of clock
  // readings, so the test holds when the 32-bit clock wraps during a search,
  // and it agrees with "now >= deadline" whenever no wrap lies in between.
  if (elapsed_ms(game.search_start_ms, now) >= elapsed_ms(game.search_start_ms, game.search_deadline_ms))
    game.time_up = 1;
  if (fuzz_node_limit != 0 && game.node_count >= fuzz_node_limit) game.time_up = 1;
}

}  // namespace quor

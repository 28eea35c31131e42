#include "search/clock.h"

#include <atomic>
#include <chrono>

#include "board/game_state.h"

namespace quor {

namespace {
ClockSource clock_source = steady_clock_reading;
std::atomic<bool> stop_request{false};
std::atomic<bool> ponderhit_request{false};

// The ponder search's clock starts now: the deadline moves to now plus the
// ponder budget, measured from the same start as every other deadline test.
void start_ponder_clock(int now) {
  game.search_deadline_ms = int(std::uint32_t(now) + std::uint32_t(ponder_budget_ms));
  ponder_budget_ms = -1;
}
}  // namespace

std::int64_t fuzz_node_limit = 0;
std::int64_t search_node_limit = 0;
int ponder_budget_ms = -1;

void request_search_stop() { stop_request = true; }
void request_ponderhit() { ponderhit_request = true; }
bool search_stop_requested() { return stop_request; }

void clear_search_requests() {
  stop_request = false;
  ponderhit_request = false;
}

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
  if (ponder_budget_ms >= 0 && ponderhit_request) start_ponder_clock(now);
  // The deadline has come when the time spent since the start is at least
  // the budget between start and deadline. Both are differences of clock
  // readings, so the test holds when the 32-bit clock wraps during a search,
  // and it agrees with "now >= deadline" whenever no wrap lies in between.
  if (elapsed_ms(game.search_start_ms, now) >= elapsed_ms(game.search_start_ms, game.search_deadline_ms))
    game.time_up = 1;
  if (fuzz_node_limit != 0 && game.node_count >= fuzz_node_limit) game.time_up = 1;
  if (search_node_limit != 0 && game.node_count >= search_node_limit) game.time_up = 1;
  if (stop_request) game.time_up = 1;
}

}  // namespace quor

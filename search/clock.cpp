#include "search/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "board/game_state.h"

namespace quor {

namespace {
ClockSource clock_source = steady_clock_reading;
std::atomic<bool> stop_request{false};
std::atomic<bool> ponderhit_request{false};
std::atomic<bool> pause_end_request{false};

// How often a pause looks at the requests: a request, from the input
// reader's thread or a signal handler, ends it this long after at most.
// (A signal handler may only store to a lock-free atomic, so the pause looks
// rather than being woken.)
constexpr int PAUSE_LOOK_EVERY_MS = 5;

// The running search's own limits, from start_search_clock to
// finish_search_clock.
std::int64_t node_limit = 0;  // 0 for none
int ponder_budget_ms = -1;    // negative once no ponderhit is awaited
void (*report_progress)(std::int64_t nodes, int elapsed_ms) = nullptr;
int last_report_ms = 0;  // clock reading at the start or at the last progress report

constexpr int PROGRESS_EVERY_MS = 1000;

// A search that never ends by the clock: the budget of a ponder search
// before its ponderhit, about 24 days.
constexpr int NO_DEADLINE_MS = 0x7fffffff;

int deadline_after(int start_ms, int budget_ms) {
  return int(std::uint32_t(start_ms) + std::uint32_t(budget_ms));
}

// The ponder search's clock starts now: the deadline moves to now plus the
// ponder budget, measured from the same start as every other deadline test.
// It never lies more than NO_DEADLINE_MS after the start: a larger budget (a
// ponder search without a clock has NO_DEADLINE_MS) would wrap the deadline
// to a time already past, and the search would end at once.
void start_ponder_clock(int now) {
  const int room = NO_DEADLINE_MS - elapsed_ms(game.search_start_ms, now);
  game.search_deadline_ms = deadline_after(now, ponder_budget_ms < room ? ponder_budget_ms : room);
  ponder_budget_ms = -1;
}
}  // namespace

std::int64_t fuzz_node_limit = 0;
std::int64_t clock_poll_mask = CLOCK_POLL_EVERY_1024;

void start_search_clock(const SearchLimits& limits) {
  game.time_up = 0;
  game.node_count = 0;
  node_limit = limits.node_limit > 0 ? limits.node_limit : 0;
  clock_poll_mask = node_limit > 0 && node_limit <= CLOCK_POLL_EVERY_1024 ? 0 : CLOCK_POLL_EVERY_1024;
  ponder_budget_ms = limits.ponder_budget_ms;
  report_progress = limits.report_progress;
  const int now = get_ms();
  last_report_ms = now;
  game.search_start_ms = now;
  game.search_deadline_ms = deadline_after(now, ponder_budget_ms >= 0 ? NO_DEADLINE_MS : limits.budget_ms);
}

void finish_search_clock() {
  node_limit = 0;
  clock_poll_mask = CLOCK_POLL_EVERY_1024;
  ponder_budget_ms = -1;
  report_progress = nullptr;
  clear_search_requests();
}

void request_search_stop() { stop_request = true; }
void request_ponderhit() { ponderhit_request = true; }
void request_pause_end() { pause_end_request = true; }
bool search_stop_requested() { return stop_request; }

void pause_search_until(int ms) {
  // A fuzzed program's input comes faster than any person's: it never
  // pauses, as its searches end at the fuzzing node limit.
  if (fuzz_node_limit != 0) return;
  for (;;) {
    if (stop_request || pause_end_request) return;
    const int left = ms - elapsed_ms(game.search_start_ms, get_ms());
    if (left <= 0) return;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(left < PAUSE_LOOK_EVERY_MS ? left : PAUSE_LOOK_EVERY_MS));
  }
}

void clear_search_requests() {
  stop_request = false;
  ponderhit_request = false;
  pause_end_request = false;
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
  if (node_limit != 0 && game.node_count >= node_limit) game.time_up = 1;
  if (stop_request) game.time_up = 1;
  if (report_progress && elapsed_ms(last_report_ms, now) >= PROGRESS_EVERY_MS) {
    last_report_ms = now;
    report_progress(game.node_count, elapsed_ms(game.search_start_ms, now));
  }
}

}  // namespace quor

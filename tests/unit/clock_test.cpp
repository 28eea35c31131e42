// The millisecond clock and the deadline test, on an injected clock.
#include "search/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#include "board/game_state.h"
#include "board/tables.h"
#include "search/search.h"
#include "tests/support/position.h"
#include "tests/support/search_support.h"
#include "xboard/xboard_thinking.h"

namespace quor::test {

namespace {

// A reading that get_ms turns into exactly `ms` (as a wrapped int32).
ClockReading reading_of(int ms) {
  const std::uint32_t u = std::uint32_t(ms);
  return ClockReading{std::int64_t(u / 1000), int(u % 1000)};
}

int shifted(int ms, int by) { return int(std::uint32_t(ms) + std::uint32_t(by)); }

}  // namespace

// Seconds x 1000 plus the millisecond part, wrapped to 32 bits.
TEST(Clock, MillisecondsFromSecondsAndMillis) {
  struct Case {
    std::int64_t seconds;
    int millis;
    int ms;
  };
  const Case cases[] = {
      {5, 0, 5000},
      {5, 7, 5007},
      {2147483, 647, INT_MAX},
      {2147483, 648, INT_MIN},
      {2147484, 0, -2147483296},  // 2147484000 - 2^32
      {4294968, 0, 704},          // 4294968000 - 2^32
  };
  for (const Case& c : cases) {
    use_clock_readings({ClockReading{c.seconds, c.millis}});
    EXPECT_EQ(get_ms(), c.ms) << c.seconds << " s " << c.millis << " ms";
  }
  set_clock_source(nullptr);
}

// clock_has_ms goes to 1 with the first reading that shows a millisecond
// part and never back; a clock of whole seconds never sets it, not even
// through a whole search.
TEST(Clock, MillisecondResolutionIsNoticed) {
  game.clock_has_ms = 0;
  use_clock_readings({{5, 0}, {6, 0}, {6, 1}, {7, 0}, {8, 0}});
  get_ms();
  get_ms();
  EXPECT_EQ(game.clock_has_ms, 0);
  get_ms();
  EXPECT_EQ(game.clock_has_ms, 1);
  get_ms();
  get_ms();
  EXPECT_EQ(game.clock_has_ms, 1);

  game.clock_has_ms = 0;
  std::vector<ClockReading> whole_seconds;
  for (int s = 0; s < 50; ++s) whole_seconds.push_back({1000 + s, 0});
  use_clock_readings(whole_seconds);
  set_position(START_FEN);
  run_search(xboard_thinking_report(), 4, 1000000);
  EXPECT_GT(clock_reads(), 2);
  EXPECT_EQ(game.clock_has_ms, 0);
  set_clock_source(nullptr);
}

// time_up is raised once the reading reaches the deadline (equal included),
// also when the clock wraps between the start and the deadline, and is never
// lowered by check_clock.
TEST(Clock, DeadlineTest) {
  const int T = 123456789, W = INT_MAX - 10;  // W: a start just before the wrap
  struct Case {
    int start, deadline, now;
    bool up;
  };
  const Case cases[] = {
      {shifted(T, -100), T, T, true},
      {shifted(T, -100), shifted(T, 1), T, false},
      {shifted(T, -100), shifted(T, -1), T, true},
      {T, T, T, true},  // budget 0
      // A reading before the start (a clock set back) is before the deadline.
      {T, shifted(T, 100), shifted(T, -5), false},
      {W, shifted(W, 100), shifted(W, 5), false},   // before the wrap
      {W, shifted(W, 100), shifted(W, 50), false},  // after the wrap
      {W, shifted(W, 100), shifted(W, 99), false},
      {W, shifted(W, 100), shifted(W, 100), true},
      {W, shifted(W, 100), shifted(W, 150), true},
  };
  for (const Case& c : cases) {
    use_clock_readings({reading_of(c.now)});
    game.search_start_ms = c.start;
    game.search_deadline_ms = c.deadline;
    game.time_up = 0;
    check_clock();
    EXPECT_EQ(game.time_up, c.up ? 1 : 0) << c.start << " " << c.deadline << " " << c.now;
  }
  use_clock_readings({reading_of(T)});
  game.search_start_ms = T;
  game.search_deadline_ms = shifted(T, 10);
  game.time_up = 1;
  check_clock();
  EXPECT_EQ(game.time_up, 1);
  set_clock_source(nullptr);
}

// A search whose budget spans the wrap of the clock: it runs to its depth
// when the clock stays inside the budget, and stops at the first check that
// finds the budget spent.
TEST(Clock, SearchAcrossTheWrap) {
  const int start = INT_MAX - 10;
  std::vector<ClockReading> readings;
  for (int i = 0; i < 200; ++i) readings.push_back(reading_of(shifted(start, i)));  // 1 ms per reading
  use_clock_readings(readings);
  set_position(START_FEN);
  run_search(SILENT_REPORT, 5, 1000);
  EXPECT_EQ(game.search_start_ms, start);
  EXPECT_EQ(game.search_deadline_ms, shifted(start, 1000));
  EXPECT_EQ(game.time_up, 0);
  EXPECT_GT(clock_reads(), 2);  // the search went through several clock checks

  // 10 ms per reading and a 50 ms budget: the fifth check stops it, at node
  // 5 x 1024.
  readings.clear();
  for (int i = 0; i < 200; ++i) readings.push_back(reading_of(shifted(start, 10 * i)));
  use_clock_readings(readings);
  set_position(START_FEN);
  run_search(SILENT_REPORT, 10, 50);
  EXPECT_EQ(game.time_up, 1);
  EXPECT_GE(game.node_count, 5 * 1024);
  EXPECT_LT(game.node_count, 6 * 1024);
  set_clock_source(nullptr);
}

// The other ways the clock poll ends a search: a node limit, a stop
// requested by another thread, and the start of a ponder search's clock.
// Each belongs to the search it was given to or made for: once the search
// has finished, the next one starts without any of them.
TEST(Clock, NodeLimitStopAndPonderhit) {
  const int T = 123456789;
  use_clock_readings({reading_of(T)});
  SearchLimits limits;
  limits.budget_ms = 1000;
  limits.node_limit = 4097;
  start_search_clock(limits);
  EXPECT_EQ(game.search_start_ms, T);
  EXPECT_EQ(game.search_deadline_ms, shifted(T, 1000));
  game.node_count = 4096;
  check_clock();
  EXPECT_EQ(game.time_up, 0);
  game.node_count = 4097;
  check_clock();
  EXPECT_EQ(game.time_up, 1);
  finish_search_clock();

  // The next search has no node limit, and a stop request is taken.
  start_search_clock(SearchLimits{});
  game.node_count = 1 << 20;
  check_clock();
  EXPECT_EQ(game.time_up, 0);
  request_search_stop();
  EXPECT_TRUE(search_stop_requested());
  check_clock();
  EXPECT_EQ(game.time_up, 1);
  finish_search_clock();
  EXPECT_FALSE(search_stop_requested());
  start_search_clock(SearchLimits{});
  check_clock();
  EXPECT_EQ(game.time_up, 0);
  finish_search_clock();

  // A ponderhit outside a ponder search changes nothing; in one, whose
  // deadline lies out of reach until then, the deadline becomes the reading
  // plus the ponder budget, once.
  start_search_clock(SearchLimits{});
  request_ponderhit();
  check_clock();
  EXPECT_EQ(game.search_deadline_ms, shifted(T, DEFAULT_TIME_BUDGET_MS));
  finish_search_clock();
  limits = SearchLimits{};
  limits.ponder_budget_ms = 250;
  start_search_clock(limits);
  EXPECT_EQ(game.search_deadline_ms, shifted(T, 0x7fffffff));
  check_clock();
  EXPECT_EQ(game.search_deadline_ms, shifted(T, 0x7fffffff));
  request_ponderhit();
  check_clock();
  EXPECT_EQ(game.search_deadline_ms, shifted(T, 250));
  EXPECT_EQ(game.time_up, 0);
  use_clock_readings({reading_of(shifted(T, 250))});
  check_clock();
  EXPECT_EQ(game.time_up, 1);
  finish_search_clock();
  set_clock_source(nullptr);
}

// A level's pause after its search waits for its moment, and ends at once
// on a stop or the end of the pause, whether requested from another thread
// while it waits or before it began. A pause that only its moment could end
// lies twelve days ahead here, so a request that failed to wake it would
// hang the test rather than pass it.
TEST(Clock, PauseEndsAtItsMomentOrOnRequest) {
  constexpr int FAR_AHEAD_MS = 1 << 30;
  start_search_clock(SearchLimits{});
  pause_search_until(0);
  pause_search_until(30);
  EXPECT_GE(elapsed_ms(game.search_start_ms, get_ms()), 30);
  finish_search_clock();

  for (void (*request)() : {request_search_stop, request_pause_end}) {
    start_search_clock(SearchLimits{});
    std::thread other([request] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      request();
    });
    pause_search_until(FAR_AHEAD_MS);
    other.join();
    finish_search_clock();

    start_search_clock(SearchLimits{});
    request();
    pause_search_until(FAR_AHEAD_MS);
    finish_search_clock();
  }

  // The end of the pause does not stop the search, and it is gone with it:
  // the next search's pause waits for its moment again.
  start_search_clock(SearchLimits{});
  request_pause_end();
  check_clock();
  EXPECT_EQ(game.time_up, 0);
  finish_search_clock();
  start_search_clock(SearchLimits{});
  pause_search_until(20);
  EXPECT_GE(elapsed_ms(game.search_start_ms, get_ms()), 20);
  finish_search_clock();
}

}  // namespace quor::test

/*
 * Times repeated searches of one fixed position and turns the shortest time into a speed and a
 * score. The node count is read once, after the last run, and divided by that time. The speed is
 * worked out only when the clock resolves milliseconds and the best time is not zero.
 */
#include "game/bench.h"

#include <cinttypes>
#include <cstdio>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "book/book.h"
#include "game/game.h"
#include "search/clock.h"
#include "search/search.h"

namespace quor {

namespace {

void print_clock_warning() {
  std::printf("\n");
  std::printf("The system clock is apparently only accurate\n");
  std::printf("to the second, so the benchmark cannot time the search.\n");
  std::printf("(The clock is read by get_ms() in search/clock.cpp.)\n");
  std::printf("\n");
}

}  // namespace

// `best_ms` must not be zero; run_benchmark returns before calling this in that case. 486338 nodes
// in 2000 ms give 243.169 * 1000 = 243169.
double bench_nodes_per_second(double nodes, int best_ms) { return nodes / best_ms * 1000; }

double bench_score(double nodes_per_second) {
  constexpr double RECIPROCAL = 1.0 / BENCH_REFERENCE_NPS;
  return nodes_per_second * RECIPROCAL;
}

void run_benchmark(const SearchReport& table) {
  book_close();  // the searches must not take book moves
  setup_position(BENCH_FEN);
  if (game_observer) game_observer->position_replaced();
  show_board();
  SearchLimits limits;
  limits.budget_ms = BENCH_TIME_BUDGET_MS;
  limits.depth = BENCH_DEPTH;

  int best = 0;
  for (int run = 0; run < BENCH_RUNS; ++run) {
    iterate_search(table, limits);
    const int t = elapsed_ms(game.search_start_ms, get_ms());
    std::printf("Time: %d ms\n", t);
    // The first run is taken unconditionally, because the initial 0 would otherwise beat every
    // real time.
    if (run == 0 || t < best) best = t;
  }
  std::printf("\n");
  std::printf("Nodes: %" PRId64 "\n", game.node_count);
  std::printf("Best time: %d ms\n", best);

  if (!game.clock_has_ms) {
    print_clock_warning();
    return;
  }
  if (best == 0) {
    std::printf("(invalid)\n");
    return;
  }
  const double nps = bench_nodes_per_second(double(game.node_count), best);
  std::printf("Nodes per second: %" PRId64 " (Score: %.3f)\n", std::int64_t(nps), bench_score(nps));

  setup_position(START_FEN);
  book_open();
  // Typed moves are matched against the generated list, so it must be rebuilt for the restored
  // position.
  generate_moves();
  if (game_observer) game_observer->position_replaced();
}

}  // namespace quor

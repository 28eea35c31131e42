/*
 * Runs the divide with a stop check, printing each root move's count through a callback.
 */
#include "game/perft_divide.h"

#include <cinttypes>
#include <cstdio>

#include "board/move_text.h"
#include "board/perft.h"
#include "game/game.h"
#include "search/clock.h"

namespace quor {

namespace {

void print_divide_line(Move move, std::uint64_t leaves, void*) {
  std::printf("%s: %" PRIu64 "\n", move_to_text(move), leaves);
}

}  // namespace

bool print_perft_divide(int depth) {
  if (depth > deepest_perft()) depth = deepest_perft();
  // At depth 0 or below nothing is walked and the position itself counts as the one leaf.
  std::uint64_t total = 1;
  if (depth > 0) {
    PerftWatch watch;
    watch.stopped = search_stop_requested;
    regenerate_root_list();
    total = perft_divide(depth, print_divide_line, nullptr, watch);
    regenerate_root_list();
  }
  // A stopped count is only partial, so its total is withheld.
  const bool counted = !search_stop_requested();
  if (counted) std::printf("\nNodes searched: %" PRIu64 "\n", total);
  std::fflush(stdout);
  return counted;
}

}  // namespace quor

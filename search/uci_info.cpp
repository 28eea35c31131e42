/*
 * Writes the running search's state to stdout as UCI text. Both printers take the nodes from the
 * shared game state and the time from a clock reading of their own, so search_start_ms must be set
 * first. The full line gets its score from uci_score_text and grows in a local buffer before it is
 * printed.
 */
#include "search/uci_info.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "board/game_state.h"
#include "board/move_text.h"
#include "search/clock.h"
#include "search/score_units.h"
#include "search/search.h"

namespace quor {

void uci_score_text(int score, char* text, int size) {
  // A score of 9997 gives "mate 2", -9998 "mate -1", and 45 "cp 50".
  if (is_mate_score(score))
    std::snprintf(text, size, "mate %d", mate_in_moves(score));
  else
    std::snprintf(text, size, "cp %d", score_in_centipawns(score));
}

void print_uci_progress() {
  const std::int64_t nodes = game.node_count;
  const int ms = elapsed_ms(game.search_start_ms, get_ms());
  // 0 ms divides as 1, so 500 nodes show nps 500000 beside time 0.
  std::printf("info nodes %" PRId64 " nps %" PRId64 " time %d\n", nodes, nodes * 1000 / (ms > 0 ? ms : 1),
              ms);
  std::fflush(stdout);
}

void print_uci_line(int depth, int multipv, int score, const Move* moves, int length) {
  const std::int64_t nodes = game.node_count;
  const int ms = elapsed_ms(game.search_start_ms, get_ms());
  const std::int64_t nps = nodes * 1000 / (ms > 0 ? ms : 1);
  char score_text[32];
  uci_score_text(score, score_text, sizeof score_text);
  char multipv_text[24] = "";
  if (multipv > 0) std::snprintf(multipv_text, sizeof multipv_text, " multipv %d", multipv);

  // Room for the numbers and a line of MAX_SEARCH_PLY moves of 5 characters
  // and a blank each.
  char line[128 + MAX_SEARCH_PLY * 6];
  int length_so_far =
      std::snprintf(line, sizeof line, "info depth %d%s score %s nodes %" PRId64 " nps %" PRId64 " time %d",
                    depth, multipv_text, score_text, nodes, nps, ms);
  if (length > 0) length_so_far += std::snprintf(line + length_so_far, sizeof line - length_so_far, " pv");
  // snprintf returns the length it needed, not what fitted, so a cut-off move takes length_so_far
  // to the buffer's size or beyond; the loop must stop there, before the remaining size wraps
  // around.
  for (int j = 0; j < length && length_so_far < int(sizeof line); ++j)
    length_so_far +=
        std::snprintf(line + length_so_far, sizeof line - length_so_far, " %s", move_to_text(moves[j]));
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace quor

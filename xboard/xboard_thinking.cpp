#include "xboard/xboard_thinking.h"

#include <cinttypes>
#include <cstdio>

#include "board/move_text.h"
#include "game/score_units.h"
#include "search/search.h"

namespace quor {

namespace {

constexpr int XBOARD_MATE = 100000;

// Centipawns, or for a mate in N moves 100000 + N, and -100000 - N for
// being mated in N.
int xboard_score(int score) {
  if (!is_mate_score(score)) return score_in_centipawns(score);
  const int moves = mate_in_moves(score);
  return score > 0 ? XBOARD_MATE + moves : -XBOARD_MATE + moves;
}

void print_thinking_line(const ReportedLine& line) {
  // Milliseconds become centiseconds by truncation: 1239 prints as 123.
  std::printf("%d %d %d %" PRId64, line.depth, xboard_score(line.score), line.elapsed_ms / 10, line.nodes);
  for (int j = 0; j < line.length; ++j) std::printf(" %s", move_to_text(line.moves[j]));
  std::printf("\n");
  // A piped stdout is usually block-buffered, so without this the GUI would see lines late.
  std::fflush(stdout);
}

// started, line completed, interrupted, unsearched, played, reads the clock.
constexpr SearchReport THINKING{nullptr, print_thinking_line, nullptr, nullptr, print_thinking_line, true};

}  // namespace

const SearchReport& xboard_thinking_report() { return THINKING; }

}  // namespace quor

#include "xboard/xboard_thinking.h"

#include <cinttypes>
#include <cstdio>

#include "board/move_text.h"
#include "search/score_units.h"

namespace quor {

namespace {

void print_thinking_line(const ReportedLine& line) {
  std::printf("%d %d %d %" PRId64, line.depth, xboard_score(line.score), line.elapsed_ms / 10, line.nodes);
  for (int j = 0; j < line.length; ++j) std::printf(" %s", move_to_text(line.moves[j]));
  std::printf("\n");
  std::fflush(stdout);
}

// started, line completed, interrupted, unsearched, played, reads the clock.
constexpr SearchReport THINKING{nullptr, print_thinking_line, nullptr, nullptr, print_thinking_line, true};

}  // namespace

const SearchReport& xboard_thinking_report() { return THINKING; }

}  // namespace quor

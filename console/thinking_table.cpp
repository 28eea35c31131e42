#include "console/thinking_table.h"

#include <cinttypes>
#include <cstdio>

#include "board/move_text.h"

namespace quor {

namespace {

void print_header() { std::printf("ply      nodes  score  pv\n"); }

void print_row(const ReportedLine& line) {
  std::printf("%3d  %9" PRId64 "  %5d ", line.depth, line.nodes, line.score);
  for (int j = 0; j < line.length; ++j) std::printf(" %s", move_to_text(line.moves[j]));
  std::printf("\n");
  std::fflush(stdout);
}

// started, line completed; nothing else is shown, and the clock is not read.
constexpr SearchReport THINKING_TABLE{print_header, print_row};

}  // namespace

const SearchReport& console_table_report() { return THINKING_TABLE; }

}  // namespace quor

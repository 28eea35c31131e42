// The three programs side by side: what the editions' capture filters save.
// The test drives all three programs, so it is built once, in the
// edition-free test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"
#include "tests/support/thinking_output.h"

namespace quor::test {

namespace {

struct ProgramSearch {
  std::int64_t nodes = -1;  // nodes of the last table line
  std::string move;         // "Computer's move: %s"
};

// Runs one edition's program on a position at depth 1 and reads its table.
ProgramSearch search_with_program(int edition, const char* fen) {
  const ProgramRun run = run_program(program_path(edition), std::string("sb ") + fen + "\nsd 1\non\nquit\n");
  ProgramSearch result;
  for (const std::string& line : split_lines(run.output)) {
    ThinkingLine row;
    const std::string prefix = "Computer's move: ";
    if (parse_table_line(line, &row)) result.nodes = row.nodes;
    const std::size_t at = line.find(prefix);
    if (at != std::string::npos) result.move = line.substr(at + prefix.size());
  }
  return result;
}

}  // namespace

// The three programs on the same positions, at depth 1: every root move is
// searched and Black answers in the capture search, where the queen can take
// the d4 pawn. Where a pawn defends d4, editions 2 and 3 pass over Qxd4 and
// edition 1 searches it; where a knight defends it, edition 2 searches it as
// edition 1 does and only edition 3 passes over it. Each plays a legal move.
TEST(EditionsCompared, CaptureFiltersSaveNodes) {
  const char* pawn_defends = "3qk3/8/8/8/3P4/2P5/8/4K3 w - -";
  const char* knight_defends = "3qk3/8/8/8/3P4/5N2/8/4K3 w - -";
  ProgramSearch by_edition[2][4];
  for (int e = 1; e <= 3; ++e) {
    by_edition[0][e] = search_with_program(e, pawn_defends);
    by_edition[1][e] = search_with_program(e, knight_defends);
  }
  EXPECT_GT(by_edition[0][1].nodes, by_edition[0][2].nodes);
  EXPECT_GT(by_edition[0][1].nodes, by_edition[0][3].nodes);
  EXPECT_EQ(by_edition[1][1].nodes, by_edition[1][2].nodes);
  EXPECT_GT(by_edition[1][1].nodes, by_edition[1][3].nodes);
  const char* fens[2] = {pawn_defends, knight_defends};
  for (int p = 0; p < 2; ++p) {
    set_position(fens[p]);
    const std::vector<std::string> legal = legal_root_moves();
    for (int e = 1; e <= 3; ++e) {
      EXPECT_GT(by_edition[p][e].nodes, 0) << fens[p] << " edition " << e;
      EXPECT_NE(std::find(legal.begin(), legal.end(), by_edition[p][e].move), legal.end())
          << fens[p] << " edition " << e << " played '" << by_edition[p][e].move << "'";
    }
  }
}

}  // namespace quor::test

// Perft: leaf counts of the legal-move tree against published figures, read
// from tests/data. A wrong count means a move generated wrongly or missed,
// or refused or accepted wrongly by make_move; the failure prints the count
// under each root move (the divide) to narrow it down.
#include "tests/support/perft.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/perft_suite.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// Above this many leaves a depth of the public suites is left to the long tests.
constexpr std::uint64_t CHEAP_LEAVES = 300000;

// Checks every listed depth of the line (up to `most_leaves`) on the position
// and on its mirror image (colours swapped, board flipped), which must give
// the same figures.
void expect_figures(const PerftLine& line, std::uint64_t most_leaves) {
  for (const std::string& fen : {line.fen, mirrored_fen(line.fen)})
    for (const auto& [depth, leaves] : line.leaves) {
      if (leaves > most_leaves) continue;
      set_position(fen);
      const std::uint64_t got = perft(depth);
      if (got == leaves) continue;
      set_position(fen);
      ADD_FAILURE() << line.source << " " << fen << " depth " << depth << ": " << got << " leaves, not "
                    << leaves << "\ndivide:\n"
                    << divide_text(depth);
    }
}

}  // namespace

TEST(Perft, KnownPositions) {
  const std::vector<PerftLine> lines = known_perft_positions();
  ASSERT_EQ(lines.size(), 5u) << "known_positions.epd not found in tests/data";
  for (const PerftLine& line : lines) expect_figures(line, UINT64_MAX);
}

// Every make and take-back on the way restores every field, and every
// accepted move leaves the hash equal to a fresh computation.
TEST(Perft, MakeAndTakeBackRestoreEverything) {
  for (const PerftLine& line : known_perft_positions())
    for (const std::string& fen : {line.fen, mirrored_fen(line.fen)}) {
      set_position(fen);
      EXPECT_EQ(perft(3, true), line.leaves.at(3)) << fen;
    }
}

// Both public suites at every depth cheap enough for the default run, and
// each position mirrored; the deep figures are in the long tests.
TEST(Perft, PublicSuitesAtCheapDepths) {
  const std::vector<PerftLine> lines = public_perft_suites();
  ASSERT_GE(lines.size(), 128u) << "perft suites not found in tests/data";
  for (const PerftLine& line : lines) expect_figures(line, CHEAP_LEAVES);
}

}  // namespace quor::test

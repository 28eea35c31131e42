// The search signature: node counts and principal variations of a few fixed
// searches, pinned on purpose in tests/signature.txt. The search is fully
// determined, so any change to move generation, ordering, pruning or the
// evaluation that alters the search shows here at once. A change that means
// to alter the search updates the figures in the same commit, with the
// reason (and the benchmark figures in the commit message, "Bench: ...").
#include "tests/support/signature.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/edition.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "book/book.h"
#include "game/game.h"
#include "search/level_table.h"
#include "search/search.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// The search the console runs after "sd <depth>", without a book.
PinnedResult run_search(const PinnedSearch& search) {
  book_close();
  set_position(search.fen);
  SearchLimits limits;
  limits.depth = search.depth;
  iterate_search(SILENT_REPORT, limits);
  PinnedResult result{search.name, game.node_count, {}};
  for (int j = 0; j < game.pv_end[0]; ++j) result.pv.push_back(move_to_text(game.pv_table[0][j]));
  return result;
}

TEST(SearchSignature, MatchesThePinnedFigures) {
  const Signature signature = read_signature(kEdition);
  ASSERT_GE(signature.searches.size(), 5u) << "tests/signature.txt is missing or incomplete";
  for (const PinnedSearch& search : signature.searches) {
    const PinnedResult got = run_search(search);
    const auto pinned = signature.results.find(search.name);
    std::ostringstream as_pinned;
    as_pinned << "result " << kEdition << ' ' << got.name << ' ' << got.nodes << ' ' << line_text(got.pv);
    if (pinned == signature.results.end()) {
      ADD_FAILURE() << "no pinned result; this build gives:\n" << as_pinned.str();
      continue;
    }
    EXPECT_EQ(got.nodes, pinned->second.nodes) << search.name << "; this build gives:\n" << as_pinned.str();
    EXPECT_EQ(got.pv, pinned->second.pv) << search.name << "; this build gives:\n" << as_pinned.str();
  }
}

// The level table's Elo were measured in games of quor3 with the search it
// had then, which the table records by its bench count. A search that
// changes it may play the levels at other strengths.
TEST(SearchSignature, IsTheOneTheLevelsWereCalibratedWith) {
  const std::int64_t pinned = pinned_result(3, "bench").nodes;
  ASSERT_GT(pinned, 0) << "no edition 3 bench result in tests/signature.txt";
  EXPECT_EQ(pinned, LEVEL_TABLE_BENCH_NODES)
      << "The search changed since the level table (search/level_table.h) was calibrated at bench "
      << LEVEL_TABLE_BENCH_NODES << " (quor3); tests/signature.txt now pins " << pinned
      << ". Recalibrate the levels (scripts/levels/calibration.md, \"When the search changes\"): "
         "play the matches again and write the table with scripts/levels/calibrate.py fit. Or, if "
         "the change is known not to change the levels' strength (it only counts nodes differently, "
         "say, or a check of a few levels against the table scores as the table says), record the "
         "new count with scripts/levels/calibrate.py bench, which rewrites only that line, and say "
         "why in the commit message.";
}

}  // namespace

}  // namespace quor::test

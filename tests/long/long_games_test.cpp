// The soak version of the self-play games: one game from every position of
// the public perft suite (castling, en passant, promotions, bare endings), at
// depths 1, 2 and 3, each half-move checked by the referee of
// tests/support/self_play.h.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/perft_suite.h"
#include "tests/support/self_play.h"

namespace quor::test {

TEST(LongGamesSoak, FromEveryPerftSuitePosition) {
  const std::vector<PerftLine> suite = read_perft_suite(test_data_path("perftsuite.epd"));
  ASSERT_FALSE(suite.empty());
  int games = 0, half_moves = 0, mates = 0, stalemates = 0, full = 0;
  for (const PerftLine& line : suite) {
    for (const int depth : {1, 2, 3}) {
      SCOPED_TRACE(line.source + " " + line.fen + " sd " + std::to_string(depth));
      const SelfPlayOutcome game = play_and_check({line.fen, depth, 400, ""});
      ++games;
      half_moves += int(game.moves.size());
      mates += game.end == "White mates" || game.end == "Black mates";
      stalemates += game.end == "Stalemate";
      full += game.moves.size() == 399;
      if (HasFailure()) return;
    }
  }
  RecordProperty("games", games);
  RecordProperty("half_moves", half_moves);
  RecordProperty("mates", mates);
  RecordProperty("stalemates", stalemates);
  RecordProperty("record_limit", full);
}

}  // namespace quor::test

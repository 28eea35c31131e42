// Long games of the console program against itself at small depths, each
// half-move checked by an independent referee (tests/support/self_play.h):
// every move legal, every result line exactly where the rules put it, and
// the game record's limit met with a refusal rather than a crash.
//
// LongGamesSoak is the long version (label "long"): one game from every
// position of the public perft suite (castling, en passant, promotions, bare
// endings) at depths 1, 2 and 3. The default suite leaves it out.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/perft_suite.h"
#include "tests/support/self_play.h"

namespace quor::test {

namespace {

constexpr char kBareKings[] = "8/8/8/4k3/8/8/8/4K3 w - -";

}  // namespace

// From the start position at depths 1 and 2: the games run until mate,
// stalemate or the end of the game record, with draws by repetition and
// the fifty-move rule reported along the way and play going on after them.
TEST(LongGames, FromTheStartPosition) {
  for (const int depth : {1, 2}) {
    const SelfPlayOutcome game = play_and_check({"", depth, 400, ""});
    EXPECT_GE(game.moves.size(), 10u) << "depth " << depth;
    RecordProperty("start_sd" + std::to_string(depth), std::to_string(game.moves.size()) + " half-moves, " +
                                                           (game.end.empty() ? "running" : game.end));
  }
}

// An ending that can be won, and one with a pawn race and promotions.
TEST(LongGames, FromEndings) {
  const char* const endings[] = {"8/8/8/4k3/8/8/8/3QK3 w - -", "8/5ppk/8/8/8/8/PPP5/1K6 w - -"};
  for (const char* fen : endings) {
    const SelfPlayOutcome game = play_and_check({fen, 2, 400, ""});
    EXPECT_GE(game.moves.size(), 1u) << fen;
    RecordProperty(
        "ending_" + std::to_string(&fen - endings),
        std::to_string(game.moves.size()) + " half-moves, " + (game.end.empty() ? "running" : game.end));
  }
}

// Two bare kings cannot end the game by mate or stalemate, so the game runs
// into the record's limit: 399 half-moves, then the computer has no move and
// a person's move is refused. On the way both draws are reported (the referee
// checks each line), and play goes on after them.
TEST(LongGames, BareKingsRunIntoTheGameRecordLimit) {
  const SelfPlayOutcome first = play_and_check({kBareKings, 1, 400, ""});
  ASSERT_EQ(first.moves.size(), 399u);
  EXPECT_GT(first.fifty_move_lines, 0);
  EXPECT_GT(first.repetition_lines, 0);
  ASSERT_FALSE(first.first_legal_move.empty());

  // The same game again (the search is fully determined), then a person's move.
  const SelfPlayOutcome second = play_and_check({kBareKings, 1, 400, first.first_legal_move + "\nfen\n"});
  EXPECT_EQ(second.end, "game record full");
  EXPECT_EQ(second.output,
            first.output + "Illegal move (game record full).\n\nquor> " + first.final_fen + "\n\nquor> ");
}

// One game from every perft-suite position at depths 1 to 3.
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

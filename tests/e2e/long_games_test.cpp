// Long games of the console program against itself at small depths, each
// half-move checked by an independent referee (tests/support/self_play.h):
// every move legal, every result line exactly where the rules put it, and
// play going on past the game record's capacity.
//
// LongGamesSoak is the long version (label "long"): one game from every
// position of the public perft suite (castling, en passant, promotions, bare
// endings) at depths 1, 2 and 3. The default suite leaves it out.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/board_helpers.h"
#include "tests/support/perft_suite.h"
#include "tests/support/position.h"
#include "tests/support/referee.h"
#include "tests/support/run_program.h"
#include "tests/support/self_play.h"

namespace quor::test {

namespace {

constexpr char BARE_KINGS[] = "8/8/8/4k3/8/8/8/4K3 w - -";

}  // namespace

// From the start position at depths 1 and 2: the games run until mate,
// stalemate or 400 half-moves, with draws by repetition and the fifty-move
// rule reported along the way and play going on after them.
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

// Two bare kings cannot end the game by mate or stalemate, so their game
// runs far past the 400 records the game record holds: 600 half-moves, each
// checked, with the fifty-move line after every move from the hundredth on
// and repetition lines where they fall (the game record forgets its oldest
// records as it goes, and the referee judges repetitions among those kept).
// Then a person's move is taken, "fen" counts the whole game, and take-backs
// go back to the oldest record kept and no further.
TEST(LongGames, BareKingsPlayOnPastTheGameRecordsCapacity) {
  constexpr int HALF_MOVES = 600;
  const SelfPlayOutcome game = play_and_check({BARE_KINGS, 1, HALF_MOVES, ""});
  ASSERT_EQ(game.moves.size(), std::size_t(HALF_MOVES));
  EXPECT_GT(game.fifty_move_lines, 0);
  EXPECT_GT(game.repetition_lines, 0);
  ASSERT_FALSE(game.first_legal_move.empty());
  // No capture or pawn move ever: 600 half-moves without one; White to move
  // at move 301.
  EXPECT_EQ(game.final_fen.substr(game.final_fen.size() - 8), " 600 301");

  // The same game on a referee, then the person's move and the take-backs.
  set_position(BARE_KINGS);
  Referee referee;
  for (const std::string& move : game.moves) ASSERT_TRUE(referee.play(move)) << move;
  ASSERT_TRUE(referee.play(game.first_legal_move));
  const std::string line_after_person = referee.expected_result();
  const std::string after_person = line_after_person.empty() ? "" : line_after_person + "\n";
  const std::string fen_after_person = fen_text();
  // The records of the first 400 half-moves are forgotten: 201 can be taken back.
  ASSERT_EQ(referee.kept(), 201);
  ASSERT_TRUE(referee.take_back(201));
  ASSERT_FALSE(referee.take_back(1));
  const std::string fen_at_oldest = fen_text();
  EXPECT_EQ(fen_after_person.substr(fen_after_person.size() - 9), " 601 301\n");
  EXPECT_EQ(fen_at_oldest.substr(fen_at_oldest.size() - 9), " 400 201\n");

  // The same script with the person's part before "quit": the program
  // writes what it wrote before, then the answers to that part.
  std::string person = game.first_legal_move + "\nfen\n";
  for (int i = 0; i < 202; ++i) person += "undo\n";
  person += "fen\n";
  const std::string script = game.input.substr(0, game.input.size() - 5) + person + "quit\n";
  const ProgramRun run = run_quor(script);
  EXPECT_EQ(run.exit_status, 0);
  // The last take-back is past the kept records, and says so.
  std::string undos;
  for (int i = 0; i < 201; ++i) undos += "\nquor> ";
  undos += "Error (no longer kept): undo\n\nquor> ";
  EXPECT_EQ(run.output, game.output + after_person + "\nquor> " + fen_after_person + "\nquor> " + undos +
                            fen_at_oldest + "\nquor> ");
}

// One game from every perft-suite position at depths 1 to 3.
TEST(LongGamesSoak, FromEveryPerftSuitePosition) {
  const std::vector<PerftLine> suite = read_perft_suite(test_data_path("perftsuite.epd"));
  ASSERT_FALSE(suite.empty());
  int games = 0, half_moves = 0, mates = 0, stalemates = 0, running = 0;
  for (const PerftLine& line : suite) {
    for (const int depth : {1, 2, 3}) {
      SCOPED_TRACE(line.source + " " + line.fen + " sd " + std::to_string(depth));
      const SelfPlayOutcome game = play_and_check({line.fen, depth, 400, ""});
      ++games;
      half_moves += int(game.moves.size());
      mates += game.end == "White mates" || game.end == "Black mates";
      stalemates += game.end == "Stalemate";
      running += game.end.empty();
      if (HasFailure()) return;
    }
  }
  RecordProperty("games", games);
  RecordProperty("half_moves", half_moves);
  RecordProperty("mates", mates);
  RecordProperty("stalemates", stalemates);
  RecordProperty("running_after_400", running);
}

}  // namespace quor::test

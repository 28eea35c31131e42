// Playing at the console: the computer's turn, moves typed by a person, the
// result lines, and the commands that steer the game ("on", "off", "undo",
// "st", "sd").
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "board/game_state.h"
#include "board/tables.h"
#include "game/game.h"
#include "search/level.h"
#include "tests/support/frontend_session.h"
#include "tests/support/position.h"
#include "tests/support/program_session.h"
#include "tests/support/run_program.h"
#include "tests/support/thinking_output.h"

namespace quor::test {

namespace {

const std::string P = "\nquor> ";
constexpr char START_FEN_WITH_COUNTERS[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// What the program wrote after its first prompt, every thinking table
// replaced by the line "<thinking>" (the tables go to `tables`).
std::string play(const std::string& input, std::vector<std::vector<ThinkingLine>>* tables = nullptr) {
  const ProgramRun run = run_quor(input, "", 30);  // each session takes well under a second
  EXPECT_EQ(run.exit_status, 0) << "input: " << input;
  EXPECT_EQ(run.errors, "");
  const std::string startup = startup_text(false);
  EXPECT_EQ(run.output.compare(0, startup.size(), startup), 0) << run.output;
  std::vector<std::vector<ThinkingLine>> ignored;
  return replace_tables(run.output.substr(std::min(startup.size(), run.output.size())),
                        tables ? tables : &ignored);
}

}  // namespace

// A long game keeps only its recent records (300 half-moves leave 200):
// "undo" takes back those, and past them says that it cannot, with the
// position left as it was (the start position again, at move 51).
TEST(ConsolePlay, UndoPastTheKeptRecordsSaysSo) {
  const char* cycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string input;
  for (int i = 0; i < 300; ++i) input += std::string(cycle[i % 4]) + "\n";
  for (int i = 0; i < 200; ++i) input += "undo\n";
  const ProgramRun run = run_quor(input + "fen\nundo\nfen\nquit\n", "", 30);
  const std::string fen = std::string(START_FEN) + " 100 51\n";
  const std::string expected = P + fen + P + "Error (no longer kept): undo\n" + P + fen + P;
  ASSERT_GE(run.output.size(), expected.size());
  EXPECT_EQ(run.output.substr(run.output.size() - expected.size()), expected);
}

// A set-up position is no game of the book's: its line 1. d2-d4, meant for
// the start position, would here put the rook where the queen takes it. The
// engine thinks instead, and its search does not lose the rook.
TEST(ConsolePlay, NoBookMoveAfterASetUp) {
  const std::string dir = make_book_dir("d2d4 d7d5\n");
  const ProgramRun run = run_quor("sb 4k3/q7/8/8/8/8/3R4/4K3 w - -\nsd 3\non\nquit\n", dir, 30);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string replies = replace_tables(run.output.substr(startup_text(true).size()), &tables);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(replies, m, std::regex("Computer's move: (\\S+)\n"))) << replies;
  EXPECT_NE(m[1].str(), "d2d4");
  ASSERT_EQ(tables.size(), 1u) << replies;
  EXPECT_EQ(tables[0].back().depth, 3);
}

// "on" gives the computer the side to move at once; it answers every move of
// the person's until told otherwise.
TEST(ConsolePlay, ComputerPlaysTheSideToMoveAfterOn) {
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string replies = play("sd 2\non\nfen\ng8f6\nfen\nquit\n", &tables);
  static const std::regex expected(
      "\nquor> <thinking>\nComputer's move: ([a-h][1-8][a-h][1-8])\n"
      "\nquor> (\\S+ b KQkq \\S+ \\d 1)\n"
      "\nquor> <thinking>\nComputer's move: ([a-h][1-8][a-h][1-8])\n"
      "\nquor> (\\S+ b \\S+ \\S+ \\d 2)\n"
      "\nquor> ");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(replies, m, expected)) << replies;
  // Each search went to depth 2, and the move played is the first move of
  // the last line of its table.
  ASSERT_EQ(tables.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(tables[i].size(), 2u);
    ASSERT_FALSE(tables[i][1].pv.empty());
    EXPECT_EQ(tables[i][1].pv[0], m[i == 0 ? 1 : 3].str());
  }
  // The moves are legal, and the positions shown are the ones they lead to.
  replay(START_FEN, {m[1].str()});
  EXPECT_EQ(current_fen(), m[2].str());
  replay(START_FEN, {m[1].str(), "g8f6", m[3].str()});
  EXPECT_EQ(current_fen(), m[4].str());
}

// Without "sd" or "st" the computer searches four plies; a book move is
// played without any search and without a table.
TEST(ConsolePlay, DefaultDepthAndBookMoves) {
  std::vector<std::vector<ThinkingLine>> tables;
  play("on\nquit\n", &tables);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].size(), 4u);

  const ProgramRun run = run_quor("on\nquit\n", make_book_dir("g1f3 d7d5\n"), 30);
  EXPECT_EQ(run.output, startup_text(true) + "Computer's move: g1f3\n" + P);
}

// Who plays after "off", "undo", "new" and "sb". The computer plays White in
// each; a second thinking table means it moved again.
TEST(ConsolePlay, ComputerSideFollowsTheCommands) {
  const std::string move = "Computer's move: [a-h][1-8][a-h][1-8]\n";
  const struct {
    const char* input;
    std::string expected;  // regular expression
  } cases[] = {
      // "off": the person's move gets no answer.
      {"sd 1\non\noff\ng8f6\nquit\n", P + "<thinking>\n" + move + P + P + P},
      // "undo" takes back the computer's one half-move, and the computer stops.
      {"sd 2\non\nundo\nfen\nquit\n", P + "<thinking>\n" + move + P + P + START_FEN_WITH_COUNTERS + "\n" + P},
      // "new" starts again with nobody playing for the computer.
      {"sd 1\non\nnew\nfen\nquit\n", P + "<thinking>\n" + move + P + P + START_FEN_WITH_COUNTERS + "\n" + P},
      // "sb" keeps the computer's colour: White to move in the new position, so
      // it moves at once, finds the one mate in one and reports it.
      {"sd 2\non\nsb k7/2K5/8/8/8/8/8/7R w - -\nquit\n",
       P + "<thinking>\n" + move + P + "k7/2K5/8/8/8/8/8/7R w - -\n<thinking>\nComputer's move: h1a1\n" +
           "1-0 \\{White mates\\}\n" + P},
  };
  for (const auto& c : cases) {
    const std::string replies = play(c.input);
    EXPECT_TRUE(std::regex_match(replies, std::regex(c.expected))) << "input: " << c.input << "\n" << replies;
  }
}

// The person mates the side the computer plays: the result line follows the
// move, the computer finds no move, says so and stops playing.
TEST(ConsolePlay, MateOfTheComputersSide) {
  std::vector<std::vector<ThinkingLine>> tables;
  // Black's king on a8 has the one move a8a7, after which h1a1 mates.
  const std::string replies = play("sb k7/2K5/8/8/8/8/8/7R b - -\non\nh1a1\nfen\nquit\n", &tables);
  EXPECT_EQ(replies, "k7/2K5/8/8/8/8/8/7R b - -\n" + P + "<thinking>\nComputer's move: a8a7\n" + P +
                         "1-0 {White mates}\n<thinking>\n(no legal moves)\n" + P +
                         "8/k1K5/8/8/8/8/8/R7 b - - 2 2\n" + P);
  ASSERT_EQ(tables.size(), 2u);
  // The mated side: one iteration of one node, the mated score, no moves.
  ASSERT_EQ(tables[1].size(), 1u);
  EXPECT_EQ(tables[1][0].nodes, 1);
  EXPECT_EQ(tables[1][0].score, -10000);
  EXPECT_TRUE(tables[1][0].pv.empty());
}

// Whatever the limits and the position, a side with a legal move gets one
// from the computer: a crowd of queens (whose static score exceeds anything
// short of a mate), no depth at all, a budget of no time, and thirty queens
// whose first capture search outlasts the clock.
TEST(ConsolePlay, AlwaysAMoveWhenThereIsOne) {
  const char* queens = "7k/6N1/8/8/8/8/QQRRBBN1/QQQQQQQK";
  const char* thirty_queens = "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - -";
  const struct {
    std::string fen;
    const char* limits;
  } cases[] = {
      {queens + std::string(" w - -"), ""},
      {queens + std::string(" b - -"), ""},
      {START_FEN, "sd 0\n"},
      {START_FEN, "sd -1\n"},
      {START_FEN, "st 0\n"},
      {thirty_queens, "st 0\n"},
  };
  for (const auto& c : cases) {
    const std::string replies = play("sb " + c.fen + "\n" + c.limits + "on\nquit\n");
    std::smatch m;
    const std::regex expected(
        "[^\n]*\n\nquor> (\nquor> )?<thinking>\nComputer's move: ([a-h][1-8][a-h][1-8][nbrq]?)\n"
        "(1-0 \\{White mates\\}\n)?\nquor> ");
    ASSERT_TRUE(std::regex_match(replies, m, expected)) << c.fen << " " << c.limits << "\n" << replies;
    replay(c.fen, {m[2].str()});
  }
}

TEST(ConsolePlay, UndoWithNothingToTakeBackDoesNothing) {
  EXPECT_EQ(play("undo\nnew\nundo\nsb 4k3/8/8/8/8/8/4P3/4K3 w - -\nundo\nfen\nquit\n"),
            P + P + P + "4k3/8/8/8/8/8/4P3/4K3 w - -\n" + P + P + "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n" + P);
}

// A typed token that is no command: a move of the current position is made,
// anything else is refused with the position unchanged.
TEST(ConsolePlay, MoveEntry) {
  const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  const struct {
    const char* setup;  // FEN text for "sb", or empty for the start position
    const char* token;
    const char* reply;
    std::string fen;  // afterwards
  } cases[] = {
      {"", "xyz", "Error (unknown command): xyz\n", START_FEN_WITH_COUNTERS},
      {"", "E2E4", "Error (unknown command): E2E4\n", START_FEN_WITH_COUNTERS},
      {"", "e2", "Error (unknown command): e2\n", START_FEN_WITH_COUNTERS},
      {"", "e2e5", "Illegal move.\n", START_FEN_WITH_COUNTERS},
      {"", "e9e4", "Illegal move.\n", START_FEN_WITH_COUNTERS},
      {"", "e7e5", "Illegal move.\n", START_FEN_WITH_COUNTERS},  // Black's move with White to move
      {"", "e2e4", "", after_e4},
      {"", "e2e4junk", "", after_e4},  // characters after the move are not read
      // The bishop on e2 is pinned: generated, but refused when made.
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - -", "e2d3", "Illegal move.\n", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1"},
      // Moves are matched against the position set up by "sb".
      {"k7/8/8/8/8/8/8/K6R w - -", "e2e4", "Illegal move.\n", "k7/8/8/8/8/8/8/K6R w - - 0 1"},
      {"k7/8/8/8/8/8/8/K6R w - -", "h1h7", "", "k7/7R/8/8/8/8/8/K7 b - - 1 1"},
      // A promotion without a letter is a queen; a letter chooses the piece.
      {"k7/4P3/8/8/8/8/8/K7 w - -", "e7e8", "", "k3Q3/8/8/8/8/8/8/K7 b - - 0 1"},
      {"k7/4P3/8/8/8/8/8/K7 w - -", "e7e8n", "", "k3N3/8/8/8/8/8/8/K7 b - - 0 1"},
      {"k7/4P3/8/8/8/8/8/K7 w - -", "e7e8R", "", "k3R3/8/8/8/8/8/8/K7 b - - 0 1"},
  };
  for (const auto& c : cases) {
    const std::string setup = *c.setup ? std::string("sb ") + c.setup + "\n" : "";
    const std::string echo = *c.setup ? std::string(c.setup) + "\n" + P : "";
    EXPECT_EQ(play(setup + c.token + "\nfen\nquit\n"), echo + c.reply + P + c.fen + "\n" + P)
        << "setup: " << c.setup << ", token: " << c.token;
  }
}

// Result lines come right after the move that ends the game; play may go on.
TEST(ConsolePlay, ResultLinesAfterMoves) {
  const struct {
    const char* setup;
    std::vector<std::string> moves;
    std::vector<std::string> results;  // the line after each move, or empty
  } cases[] = {
      {"", {"f2f3", "e7e5", "g2g4", "d8h4"}, {"", "", "", "0-1 {Black mates}"}},
      {"k7/2K5/8/8/8/8/8/7R w - -", {"h1a1"}, {"1-0 {White mates}"}},
      {"k7/8/2K5/8/8/8/8/1Q6 w - -", {"b1b6"}, {"1/2-1/2 {Stalemate}"}},
      // Knights out and back: the start position stands for the third time
      // after eight half-moves, and so does each position of the cycle after
      // it, until the fourth time of the start position, which is not reported.
      {"",
       {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       {"", "", "", "", "", "", "", "1/2-1/2 {Draw by repetition}", "1/2-1/2 {Draw by repetition}",
        "1/2-1/2 {Draw by repetition}", "1/2-1/2 {Draw by repetition}", ""}},
  };
  for (const auto& c : cases) {
    std::string input = *c.setup ? std::string("sb ") + c.setup + "\n" : "";
    std::string expected = *c.setup ? std::string(c.setup) + "\n" + P : "";
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      input += c.moves[i] + "\n";
      expected += (c.results[i].empty() ? "" : c.results[i] + "\n") + P;
    }
    EXPECT_EQ(play(input + "quit\n"), expected) << "first move: " << c.moves[0];
  }
}

// End of input while "st" or "sd" waits for its number ends the program.
TEST(ConsolePlay, EndOfInputAfterALimitCommand) {
  for (const char* input : {"st", "st\n", "sd", "sd  \n\n"}) EXPECT_EQ(play(input), "") << "input: " << input;
}

// The search limits the console sets, read from the game state it leaves.
TEST(ConsolePlay, SearchLimits) {
  const struct {
    const char* script;
    int budget_ms;
    int depth;
    std::string replies;
  } cases[] = {
      {"", 33554432, 4, ""},  // the defaults
      {"st 5\n", 5000, 32, P},
      // A depth and a time per move both hold, whichever came last.
      {"st 5\nsd 6\n", 5000, 6, P + P},
      {"st\n\n   5\n", 5000, 32, P},  // the number is the next token, wherever it stands
      {"sd\n6 st 7\n", 7000, 6, P + P},
      // Not a number: a message, and the limits stay as they were.
      {"st abc\n", 33554432, 4, "Error (expected a number): abc\n" + P},
      {"sd -\n", 33554432, 4, "Error (expected a number): -\n" + P},
      {"sd -x\n", 33554432, 4, "Error (expected a number): -x\n" + P},
      // The number is read as a formatted read takes it: the leading digits,
      // and the rest of the token is the next token.
      {"sd 7\nst 9x\n", 9000, 7, P + P + "Error (unknown command): x\n" + P},
      {"sd 2e2e4\nfen\n", 33554432, 2,
       P + P + "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n" + P},
      // Beyond the int range: clamped, not wrapped.
      {"st 2147484\n", INT_MAX, 32, P},
      {"st 99999999999999999999999\n", INT_MAX, 32, P},
      {"sd 99999999999\n", 33554432, INT_MAX, P},
  };
  for (const auto& c : cases) {
    const std::string replies = run_console_in_process(c.script + std::string("quit\n"));
    EXPECT_EQ(replies, c.replies) << "script: " << c.script;
    EXPECT_EQ(game_move_limits().budget_ms, c.budget_ms) << "script: " << c.script;
    EXPECT_EQ(game_move_limits().depth, c.depth) << "script: " << c.script;
  }
}

// "level ELO" plays at about that Elo, "level off" at full strength; a
// word that is neither is an error. At a level the computer still answers
// with a legal move, showing its best line as at full strength.
TEST(ConsolePlay, LevelCommand) {
  const std::string provisional = level_table_provisional() ? " (provisional)" : "";
  EXPECT_EQ(play("level 1200\nlevel off\nlevel x\nlevel 99999\nquit\n"),
            "Level: 1200 Elo" + provisional + "\n" + P + "Level: full strength\n" + P +
                "Error (expected a number or off): x\n" + P + "Level: full strength\n" + P);
  // "level" alone says what it needs, and the next line is a command of its
  // own (it was once read as the argument: "level", then "off").
  EXPECT_EQ(play("level\noff\nlevel  \t\nlevel off\nquit\n"),
            "Error (missing argument): level takes an Elo or off, as in \"level 1500\"\n" + P + P +
                "Error (missing argument): level takes an Elo or off, as in \"level 1500\"\n" + P +
                "Level: full strength\n" + P);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string replies = play("level 1000\nsd 5\non\nquit\n", &tables);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      replies, m, std::regex("Level: 1000 Elo.*\n" + P + P + "<thinking>\nComputer's move: (\\S+)\n" + P)))
      << replies;
  replay(START_FEN_WITH_COUNTERS, {m[1]});
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_FALSE(tables[0].empty());
}

// "pace on" and "pace off" turn a level's pace on a clock on and off; any
// other word is an error and changes nothing.
TEST(ConsolePlay, PaceCommand) {
  EXPECT_EQ(play("pace off\npace x\npace on\nquit\n"),
            "Pace: at once\n" + P + "Error (expected on or off): x\n" + P +
                "Pace: a level takes a person's time on a clock\n" + P);
}

// Every set-up, take-back and move rebuilds the root list, so the next typed
// move is matched against the position it is typed in.
TEST(ConsolePlay, TypedMovesMatchTheCurrentPosition) {
  const std::string after_d4 = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1\n";
  const std::string computer = "<thinking>\nComputer's move: [a-h][1-8][a-h][1-8]\n";
  const struct {
    const char* input;
    std::string expected;  // regular expression
  } cases[] = {
      {"e2e4\nundo\nd2d4\nfen\nquit\n", P + P + P + after_d4 + P},
      {"e2e4\nnew\nd2d4\nfen\nquit\n", P + P + P + after_d4 + P},
      {"sd 1\non\nundo\nd2d4\nfen\nquit\n", P + computer + P + P + P + after_d4 + P},
      {"sd 1\non\ne7e5\nfen\nquit\n", P + computer + P + computer + P + "\\S+ b \\S+ \\S+ \\d 2\n" + P},
  };
  for (const auto& c : cases) {
    const std::string replies = play(c.input);
    EXPECT_TRUE(std::regex_match(replies, std::regex(c.expected))) << "input: " << c.input << "\n" << replies;
  }
}

// The computer thinking on White's first move under a budget of a day, once
// its table has reached depth 3.
void start_long_thought(ProgramSession& quor) {
  quor.send("st 86400\non\n");
  std::string line;
  ThinkingLine row;
  while (quor.wait_for(R"(.*\d+ +\d+ +-?\d+ .*)", &line))
    if (parse_table_line(line, &row) && row.depth >= 3) return;
}

// Ctrl-C while the computer thinks plays the best move found so far, and the
// prompt comes back; at the prompt, Ctrl-C leaves the program as it always
// has. (Nothing could stop a long search before: twelve queens at depth 1
// think for a minute and more.)
TEST(ConsolePlay, InterruptWhileThinkingPlaysTheMoveSoFar) {
  ProgramSession quor(program_path());
  start_long_thought(quor);
  quor.interrupt();
  std::string line;
  ASSERT_TRUE(quor.wait_for("Computer's move: ([a-h][1-8][a-h][1-8][nbrq]?)", &line));
  replay(START_FEN, {line.substr(17)});
  quor.send("fen\n");
  ASSERT_TRUE(quor.wait_for(".*rnbqkbnr/pppppppp/8/8/.* b KQkq .*"));
  quor.interrupt();
  EXPECT_EQ(quor.wait_for_exit(), -1);  // ended by the signal
}

// The end of input while the computer thinks ends the search, and the
// program with it.
TEST(ConsolePlay, EndOfInputWhileThinkingEndsTheProgram) {
  ProgramSession quor(program_path());
  start_long_thought(quor);
  quor.close_input();
  EXPECT_EQ(quor.wait_for_exit(REPLY_TIMEOUT_SECONDS / 6), 0);
}

// A level on a clock pauses after its search for a person's time; Ctrl-C
// and the end of input end the pause at once. "st 3600" gives a move an
// hour, so the pause would take minutes: a move or an exit within the reply
// time-out comes from what ended it.
TEST(ConsolePlay, InterruptOrEndOfInputEndsALevelsPause) {
  for (bool interrupt : {true, false}) {
    SCOPED_TRACE(interrupt ? "Ctrl-C" : "end of input");
    ProgramSession quor(program_path());
    quor.send("level 800\nst 3600\non\n");
    ASSERT_TRUE(quor.wait_for(R"(.*\d+ +\d+ +-?\d+ .*)"));
    // The level's search takes milliseconds; the signal comes in the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (interrupt) {
      quor.interrupt();
      std::string line;
      ASSERT_TRUE(quor.wait_for("Computer's move: ([a-h][1-8][a-h][1-8][nbrq]?)", &line));
      replay(START_FEN, {line.substr(17)});
      quor.send("quit\n");
    } else {
      quor.close_input();
    }
    EXPECT_EQ(quor.wait_for_exit(), 0);
  }
}

}  // namespace quor::test

// The bounds on what the engine reads, as a GUI or a pipe meets them: a
// line too long to keep, more lines than may wait while a search runs, and a
// book larger than the book's store. Whatever arrives, "stop", "isready" and
// "quit" still get through.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "book/book.h"
#include "input/input_reader.h"
#include "tests/support/program_session.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

// The moves of knights going out and back, `plies` half-moves from the
// start position, as one text with single spaces.
std::string knight_shuffle(int plies) {
  const char* cycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string moves;
  for (int i = 0; i < plies; ++i) moves += std::string(i ? " " : "") + cycle[i % 4];
  return moves;
}

// A UCI session with "uciok" read.
struct Uci {
  ProgramSession quor;
  explicit Uci(const std::string& working_dir = "") : quor(program_path(), working_dir) {
    quor.send("uci\n");
    EXPECT_TRUE(quor.wait_for("uciok"));
  }
  void quit() {
    quor.send("quit\n");
    EXPECT_EQ(quor.wait_for_exit(), 0);
    EXPECT_EQ(quor.errors(), "");
  }
};

// True when "bestmove" moves a piece from the sixth rank or above: in these
// positions (the shuffle leaves every piece at home but a knight, on f3 or
// f6) only Black has pieces there.
bool black_moved(const std::string& bestmove) {
  return bestmove.size() > 10 && bestmove[10] >= '6';  // "bestmove " is 9 characters, then the square
}

}  // namespace

// A position line of a long game is read whole, far past 600 half-moves
// (about 3,000 characters): here 7,001 half-moves in about 35,000
// characters, after which Black is to move. A line longer than the bound is
// dropped whole, with an info line, and the position stays as it was (the
// start position, White to move), even though that line would have left
// Black to move.
TEST(BoundedInput, LongPositionLinesAndTheLineBound) {
  Uci uci;
  const std::string long_game = "position startpos moves " + knight_shuffle(7001) + "\n";
  ASSERT_GT(long_game.size(), 30000u);
  ASSERT_LT(long_game.size(), INPUT_LINE_LIMIT);
  std::string line;
  uci.quor.send(long_game + "go depth 1\n");
  ASSERT_TRUE(uci.quor.wait_for("bestmove .*", &line));
  EXPECT_TRUE(black_moved(line)) << line;

  const int over = int(INPUT_LINE_LIMIT / 5) + 1;  // each move takes five characters
  uci.quor.send("position startpos\nposition startpos moves " + knight_shuffle(over | 1) + "\ngo depth 1\n");
  ASSERT_TRUE(uci.quor.wait_for("info string input line longer than 65536 characters: dropped"));
  ASSERT_TRUE(uci.quor.wait_for("bestmove .*", &line));
  EXPECT_FALSE(black_moved(line)) << line;

  // The bound counts the line's characters, not its line end: a line of
  // exactly INPUT_LINE_LIMIT characters (blanks after the move) is kept.
  std::string at_the_bound = "position startpos moves g1f3";
  at_the_bound.resize(INPUT_LINE_LIMIT, ' ');
  uci.quor.send(at_the_bound + "\ngo depth 1\n");
  ASSERT_TRUE(uci.quor.wait_for("bestmove .*", &line));
  EXPECT_TRUE(black_moved(line)) << line;
  EXPECT_EQ(uci.quor.taken().size(), 2u) << uci.quor.taken()[0];  // the info line and the answer
  uci.quit();
}

// While "go infinite" runs, lines that must wait for the search pile up:
// past the queue's bound they are dropped, with one info line. "isready"
// is still answered, "stop" still ends the search and "quit" the program.
TEST(BoundedInput, QueueBoundDuringAnInfiniteSearch) {
  Uci uci;
  uci.quor.send("position startpos\ngo infinite\n");
  ASSERT_TRUE(uci.quor.wait_for("info depth 1 .*"));
  const std::string waiting_line = "debug off\n";
  std::string flood;
  while (flood.size() < 2 * INPUT_QUEUE_LIMIT) flood += waiting_line;
  uci.quor.send(flood + "isready\n");
  ASSERT_TRUE(uci.quor.wait_for("info string too much input waiting: lines dropped until Quor catches up"));
  ASSERT_TRUE(uci.quor.wait_for("readyok"));
  uci.quor.send("stop\n");
  ASSERT_TRUE(uci.quor.wait_for("bestmove .*"));
  uci.quit();
}

// A book larger than the store: UCI says that only its start is used, and
// the book still answers from what was kept, here 1. e4 e5.
TEST(BoundedInput, HugeBookIsCutWithAnInfoLine) {
  const std::string dir = make_temp_dir();
  {
    std::ofstream book(dir + "/big.txt");
    const std::string line = "e2e4 e7e5 g1f3 b8c6\n";
    for (std::size_t size = 0; size <= 2 * std::size_t(BOOK_MAX_TEXT); size += line.size()) book << line;
  }
  Uci uci(dir);
  uci.quor.send("setoption name OwnBook value true\nsetoption name BookFile value big.txt\n");
  ASSERT_TRUE(uci.quor.wait_for("info string the book file big.txt is too large: only its first " +
                                std::to_string(BOOK_MAX_TEXT) + " bytes are used"));
  uci.quor.send("position startpos moves e2e4\ngo movetime 100\n");
  ASSERT_TRUE(uci.quor.wait_for("bestmove e7e5( ponder .*)?"));
  uci.quit();
}

}  // namespace quor::test

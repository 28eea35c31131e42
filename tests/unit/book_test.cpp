// The opening book: lines of book.txt that continue the game so far, one
// vote each for their next move, and a weighted choice by rand() % total.
// Each test writes its own small book; the random choice is pinned by
// seeding the generator just before each call.
#include "book/book.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"

namespace quor::test {

namespace {

std::string book_move_text() {
  const Move move = book_choose_move();
  return move == BOOK_NO_MOVE ? "none" : move_to_text(move);
}

// The book's answer after srand(seed), and the value of rand() % total that
// the same seed gives.
std::string book_move_with_seed(unsigned seed, int total, int* r) {
  std::srand(seed);
  *r = std::rand() % total;
  std::srand(seed);
  return book_move_text();
}

// 26 and more half-moves of knights going out and back.
std::string knight_shuffle(int moves) {
  const char* cycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string line;
  for (int i = 0; i < moves; ++i) line += std::string(i ? " " : "") + cycle[i % 4];
  return line;
}

}  // namespace

TEST(Book, LineMatches) {
  struct Case {
    const char* game_text;
    const char* line;
    int matches;
  };
  const Case cases[] = {
      {"", "anything at all\n", 1}, {"", "", 1},
      {"e2e4 ", "e2e4 e7e5\n", 1},  {"e2e4 ", "e2e4 ", 1},
      {"e2e4 ", "e2e4\n", 0},  // the line's moves have run out
      {"e2e4 ", "e2e4", 0},         {"e2e4 ", "e2e5 e7e5\n", 0},
      {"e2e4 ", "E2E4 e7e5\n", 0},  {"e2e4 e7e5 ", "e2e4  e7e5 g1f3\n", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(book_line_matches(c.game_text, c.line), c.matches)
        << "'" << c.game_text << "' '" << c.line << "'";
}

// Three lines e2e4 e7e5 g1f3 and one e2e4 c7c5: e2e4 always; after it e7e5
// (3 votes, first in the file) for rand() % 4 of 0, 1, 2 and c7c5 for 3.
TEST(Book, WeightedChoiceInOrderOfFirstAppearance) {
  set_position(START_FEN);
  open_book_text("e2e4 e7e5 g1f3\ne2e4 c7c5\ne2e4 e7e5 g1f3\ne2e4 e7e5 g1f3\n");
  int r;
  for (unsigned seed = 1; seed <= 20; ++seed) EXPECT_EQ(book_move_with_seed(seed, 4, &r), "e2e4");
  ASSERT_TRUE(play("e2e4"));
  std::set<std::string> seen;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const std::string move = book_move_with_seed(seed, 4, &r);
    EXPECT_EQ(move, r < 3 ? "e7e5" : "c7c5") << "rand() % 4 = " << r;
    seen.insert(move);
  }
  EXPECT_EQ(seen.size(), 2u);
  ASSERT_TRUE(play("e7e5"));
  EXPECT_EQ(book_move_text(), "g1f3");
  ASSERT_TRUE(play("g1f3"));
  EXPECT_EQ(book_move_text(), "none");  // every line has run out
  book_close();
}

// A line is matched character by character against the engine's own move
// text, each move followed by one space; it stops counting where it differs.
TEST(Book, LinesThatStopMatching) {
  struct Case {
    const char* what;
    const char* book;
    const char* moves;  // played before asking
    const char* answer;
  };
  const std::string long_line = std::string(255, 'x') + "d2d4\n";
  const std::string long_line_then_another = long_line + "g1f3\n";
  const Case cases[] = {
      {"last move of the line played", "e2e4 e7e5\n", "e2e4 e7e5", "none"},
      {"last line without a line end", "e2e4 e7e5", "e2e4 e7e5", "none"},
      {"a longer line still counts", "e2e4 e7e5\ne2e4 e7e5 g1f3\n", "e2e4 e7e5", "g1f3"},
      // Only the first move of a line has to be readable; what follows it is
      // not read.
      {"double space read at the first move", "e2e4  c7c5\n", "", "e2e4"},
      {"double space stops the line", "e2e4  c7c5\n", "e2e4", "none"},
      {"upper case", "E2E4 e7e5\ne2e4 E7E5\n", "", "e2e4"},
      {"upper case after the first move", "E2E4 e7e5\ne2e4 E7E5\n", "e2e4", "none"},
      {"move numbers", "1. e2e4 e7e5\n", "", "none"},
      {"a move that is not legal here", "e2e5\n", "", "none"},
      {"no line matches", "d2d4 d7d5\n", "e2e4", "none"},
      {"empty file", "", "", "none"},
      // A line is read whole however long it is: only its first 255
      // characters count, and its tail is not tried as a line of its own;
      // the next line is.
      {"long line", long_line.c_str(), "", "none"},
      {"the line after a long line", long_line_then_another.c_str(), "", "g1f3"},
  };
  for (const Case& c : cases) {
    set_position(START_FEN);
    open_book_text(c.book);
    ASSERT_TRUE(play_moves(c.moves)) << c.what;
    EXPECT_EQ(book_move_text(), c.answer) << c.what;
    book_close();
  }
}

// The book is consulted while game_ply is at most 25, for the first 26
// half-moves.
TEST(Book, ConsultedUpToGamePly25) {
  set_position(START_FEN);
  open_book_text(knight_shuffle(30) + "\n");
  ASSERT_TRUE(play_moves(knight_shuffle(24)));
  EXPECT_EQ(book_move_text(), "g1f3");
  ASSERT_TRUE(play("g1f3"));
  EXPECT_EQ(game.game_ply, 25);
  EXPECT_EQ(book_move_text(), "g8f6");
  ASSERT_TRUE(play("g8f6"));
  EXPECT_EQ(book_move_text(), "none");
  book_close();
}

// After a set-up from FEN text the game text is empty: every line's first
// move is tried in the new position.
TEST(Book, AfterSetUpTheLinesStartAgain) {
  set_position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
  open_book_text("e2e4 e7e5\nc7c5 g1f3\n");
  EXPECT_EQ(book_move_text(), "c7c5");
  book_close();
}

// Only a regular file that can be read is a book; anything else named
// book.txt is a missing book, found so at once: a FIFO (which would wait for
// a writer for ever), a link to /dev/zero (which never ends), a directory, a
// link to nothing. A link to a regular file is a book.
TEST(Book, MissingFile) {
  const struct {
    const char* what;
    std::function<void()> make;  // makes book.txt in the working directory
    bool is_book;
  } cases[] = {
      {"no file", [] {}, false},
      {"FIFO", [] { ASSERT_EQ(mkfifo("book.txt", 0644), 0); }, false},
      {"link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "book.txt"), 0); }, false},
      {"directory", [] { ASSERT_EQ(mkdir("book.txt", 0755), 0); }, false},
      {"link to nothing", [] { ASSERT_EQ(symlink("no-such-file", "book.txt"), 0); }, false},
      {"link to a book",
       [] {
         std::ofstream("real-book.txt") << "d2d4 d7d5\n";
         ASSERT_EQ(symlink("real-book.txt", "book.txt"), 0);
       },
       true},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(chdir(make_temp_dir().c_str()), 0);
    c.make();
    set_position(START_FEN);
    EXPECT_EQ(captured_output([] { book_open(); }), c.is_book ? "" : "Opening book missing.\n") << c.what;
    EXPECT_EQ(game.book_file != nullptr, c.is_book) << c.what;
    EXPECT_EQ(book_move_text(), c.is_book ? "d2d4" : "none") << c.what;
    book_close();
  }
}

// A pseudo-legal book move that make_move refuses is no candidate and no
// vote: the bishop on e2 is pinned. The two king moves share rand() % 2.
TEST(Book, RefusedMoveIsSkipped) {
  set_position("4k3/4r3/8/8/8/8/4B3/4K3 w - -");
  open_book_text("e2d3\n");
  EXPECT_EQ(book_move_text(), "none");
  book_close();

  open_book_text("e1d1\ne2d3\ne2d3\ne1f1\n");
  const PositionSnapshot before = PositionSnapshot::take();
  const std::string root_list = root_moves_text();
  std::set<std::string> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    int r;
    const std::string move = book_move_with_seed(seed, 2, &r);
    EXPECT_EQ(move, r == 0 ? "e1d1" : "e1f1") << "rand() % 2 = " << r;
    seen.insert(move);
  }
  EXPECT_EQ(seen.size(), 2u);
  // The choice changes neither the position nor the root list.
  EXPECT_TRUE(PositionSnapshot::take() == before);
  EXPECT_EQ(root_moves_text(), root_list);
  book_close();
}

// The candidate table holds 50 distinct moves; a 51st is ignored together
// with its lines. Fifty one-line moves, the 51st, and the first again: 51
// votes, the first move 2 of them.
TEST(Book, FiftyCandidatesAtMost) {
  set_position("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - -");
  const std::vector<std::string> legal = legal_root_moves();
  ASSERT_GT(legal.size(), 51u);
  std::string book;
  for (int i = 0; i < 51; ++i) book += legal[i] + "\n";
  book += legal[0] + "\n" + legal[50] + "\n";
  open_book_text(book);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    int r;
    const std::string move = book_move_with_seed(seed, 51, &r);
    EXPECT_EQ(move, legal[r < 2 ? 0 : r - 1]) << "rand() % 51 = " << r;
  }
  book_close();
}

}  // namespace quor::test

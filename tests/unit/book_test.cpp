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

#include "board/game_record.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/side_swap.h"
#include "board/tables.h"
#include "book/data_folder.h"
#include "game/game.h"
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

// The lines are games from the start position. After any other set-up,
// and once a long game has forgotten its first moves, the book has nothing
// to say, even where a line's move happens to be legal; a set-up of the
// start position itself is a game from the start.
TEST(Book, OnlyInAGameFromTheStart) {
  const struct {
    const char* what;
    std::function<void()> set_up;
    const char* answer;
  } cases[] = {
      {"the start position", [] { set_position(START_FEN); }, "g1f3"},
      {"its FEN text with the counters", [] { set_position(std::string(START_FEN) + " 0 1"); }, "g1f3"},
      {"Black to move", [] { set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"); }, "none"},
      {"after 1. e4 set up", [] { set_position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"); },
       "none"},
      {"a FEN text without castling",
       [] { set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -"); }, "none"},
      {"the move given to White after 1. e4",
       [] {
         set_position(START_FEN);
         ASSERT_TRUE(play("e2e4"));
         set_side_to_move(WHITE);
         regenerate_root_list();
       },
       "none"},
      {"a long game taken back to half-move 124, 24 records kept",
       [] {
         // 300 half-moves slide the record; the 24 records left after the
         // take-backs hold half-moves 101 to 124, which read like a line.
         set_position(START_FEN);
         for (int i = 0; i < 300 / 4; ++i) {
           ASSERT_TRUE(play_moves(knight_shuffle(4)));
           forget_oldest_records();
         }
         ASSERT_GT(game.forgotten_plies, 0);
         while (game.game_ply > 24) unmake_move();
         regenerate_root_list();
       },
       "none"},
  };
  open_book_text(knight_shuffle(30) + "\ng8f6 g1f3\n");  // the second line is Black's in such a set-up
  for (const auto& c : cases) {
    c.set_up();
    EXPECT_EQ(book_move_text(), c.answer) << c.what;
  }
  book_close();
}

// The book is read once, when it is opened: what the file says later is not
// read (a choice costs no read of the file, however large it is).
TEST(Book, ReadOnceWhenOpened) {
  set_position(START_FEN);
  const WorkingDirectory in_book_dir(make_book_dir("e2e4 e7e5\n"));
  book_close();
  book_open();
  std::ofstream("book.txt") << "d2d4 d7d5\n";  // the same file, rewritten
  EXPECT_EQ(book_move_text(), "e2e4");
  book_close();
}

// A book larger than the store is read up to the first line that does not
// fit, with a message; its later lines are never chosen. Each "e2e4" line
// takes six bytes of the store; the "d2d4" lines come after them.
TEST(Book, LargeBookIsCutWithAMessage) {
  const WorkingDirectory in_fresh_dir;
  {
    std::ofstream book("book.txt");
    for (int i = 0; i <= BOOK_MAX_TEXT / 6; ++i) book << "e2e4\n";
    for (int i = 0; i < 100000; ++i) book << "d2d4\n";
  }
  set_position(START_FEN);
  EXPECT_EQ(captured_output([] { book_open(); }),
            "Opening book too large: only its first " + std::to_string(BOOK_MAX_TEXT) + " bytes are used.\n");
  EXPECT_TRUE(book_cut_short());
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    EXPECT_EQ(book_move_text(), "e2e4");
  }
  book_close();
  EXPECT_FALSE(book_cut_short());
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
    const WorkingDirectory in_fresh_dir;
    c.make();
    set_position(START_FEN);
    EXPECT_EQ(captured_output([] { book_open(); }), c.is_book ? "" : "Opening book missing.\n") << c.what;
    EXPECT_EQ(book_is_open(), c.is_book) << c.what;
    EXPECT_EQ(book_move_text(), c.is_book ? "d2d4" : "none") << c.what;
    book_close();
  }
}

// An installed program finds its book in the data folder when neither the
// working directory nor its own folder has one (the test binary's folder
// has none); the working directory's comes first. A relative BookFile name
// is looked for there too, an absolute one only where it says.
TEST(Book, DataFolderIsTheLastPlace) {
  const std::string data = make_book_dir("g1f3 d7d5\n");
  const std::string lines = data + "/lines";
  ASSERT_EQ(mkdir(lines.c_str(), 0755), 0);
  std::ofstream(lines + "/wide.txt") << "c2c4 e7e5\n";
  const struct {
    const char* what;
    std::string data_folder;
    std::string working_dir;  // "": a fresh empty one
    std::string path;         // "": book_open()
    const char* move;
  } cases[] = {
      {"only the data folder has one", data, "", "", "g1f3"},
      {"the working directory first", data, make_book_dir("e2e4 e7e5\n"), "", "e2e4"},
      {"no data folder named", "", "", "", "none"},
      {"a data folder without a book", make_temp_dir(), "", "", "none"},
      {"a relative name", data, "", "lines/wide.txt", "c2c4"},
      {"an absolute name elsewhere", data, "", make_temp_dir() + "/book.txt", "none"},
  };
  for (const auto& c : cases) {
    const WorkingDirectory in_dir(c.working_dir);
    set_data_folder(c.data_folder.c_str());
    set_position(START_FEN);
    if (c.path.empty())
      captured_output([] { book_open(); });
    else
      book_open_path(c.path.c_str());
    EXPECT_EQ(book_move_text(), c.move) << c.what;
    book_close();
  }
  set_data_folder("");
}

// A pseudo-legal book move that make_move refuses is no candidate and no
// vote: after 1. d4 e6 2. c3 Bb4 the pawn on c3 is pinned. The king move and
// the knight move share rand() % 2.
TEST(Book, RefusedMoveIsSkipped) {
  const std::string game_text = "d2d4 e7e6 c2c3 f8b4 ";
  const auto set_up = [&game_text] {
    set_position(START_FEN);
    ASSERT_TRUE(play_moves(game_text));
  };
  open_book_text(game_text + "c3c4\n");
  set_up();
  EXPECT_EQ(book_move_text(), "none");
  book_close();

  open_book_text(game_text + "e1d2\n" + game_text + "c3c4\n" + game_text + "c3c4\n" + game_text + "g1f3\n");
  set_up();
  const PositionSnapshot before = PositionSnapshot::take();
  const std::string root_list = root_moves_text();
  std::set<std::string> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    int r;
    const std::string move = book_move_with_seed(seed, 2, &r);
    EXPECT_EQ(move, r == 0 ? "e1d2" : "g1f3") << "rand() % 2 = " << r;
    seen.insert(move);
  }
  EXPECT_EQ(seen.size(), 2u);
  // The choice changes neither the position nor the root list.
  EXPECT_TRUE(PositionSnapshot::take() == before);
  EXPECT_EQ(root_moves_text(), root_list);
  book_close();
}

// The candidate table holds 50 distinct moves; a 51st is ignored together
// with its lines. Fifty lines each with a move of its own, the 51st, and the
// first again: 51 votes, the first move 2 of them. The game gives White more
// than 51 moves after eight moves each.
TEST(Book, FiftyCandidatesAtMost) {
  const std::string game_text =
      "e2e4 d7d5 e4d5 e7e5 d2d4 e5d4 g1f3 g8f6 f1b5 c7c6 d1d4 c6b5 c1g5 b8c6 b1c3 h7h6 ";
  set_position(START_FEN);
  ASSERT_TRUE(play_moves(game_text));
  const std::vector<std::string> legal = legal_root_moves();
  ASSERT_GT(legal.size(), 51u);
  std::string book;
  for (int i = 0; i < 51; ++i) book += game_text + legal[i] + "\n";
  book += game_text + legal[0] + "\n" + game_text + legal[50] + "\n";
  open_book_text(book);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    int r;
    const std::string move = book_move_with_seed(seed, 51, &r);
    EXPECT_EQ(move, legal[r < 2 ? 0 : r - 1]) << "rand() % 51 = " << r;
  }
  book_close();
}

}  // namespace quor::test

// The committed opening book, book.txt. The reader compares a line with the
// game's moves character by character, in the engine's own move text, so a
// line that is malformed, or that holds a move the engine would write
// differently, silently stops counting at that point. These tests hold the
// file to that format and replay every line through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "book/book.h"
#include "game/game.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

const char BOOK_PATH[] = QUOR_SOURCE_DIR "/book.txt";

std::string book_text() {
  std::ifstream in(BOOK_PATH, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << BOOK_PATH;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text lines of the file, without their line ends.
std::vector<std::string> book_lines() {
  const std::string text = book_text();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

std::vector<std::string> moves_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> moves;
  for (std::string move; in >> move;) moves.push_back(move);
  return moves;
}

using MoveList = std::vector<std::string>;

// Every line of the file as a move list, read once.
const std::vector<MoveList>& all_lines() {
  static const std::vector<MoveList> lines = [] {
    std::vector<MoveList> parsed;
    for (const std::string& line : book_lines()) parsed.push_back(moves_of(line));
    return parsed;
  }();
  return lines;
}

// The distinct lines (repeats only add votes).
std::vector<MoveList> distinct_lines() {
  std::set<MoveList> seen;
  std::vector<MoveList> lines;
  for (const MoveList& line : all_lines())
    if (seen.insert(line).second) lines.push_back(line);
  return lines;
}

// The moves with which the book's lines continue the given moves.
std::set<std::string> continuations(const MoveList& played) {
  std::set<std::string> next;
  for (const MoveList& moves : all_lines())
    if (moves.size() > played.size() && std::equal(played.begin(), played.end(), moves.begin()))
      next.insert(moves[played.size()]);
  return next;
}

// Plays a move given as text in the game, as the console does.
void play(const std::string& text) {
  const int index = match_move_text(text.c_str());
  ASSERT_GE(index, 0) << text;
  ASSERT_TRUE(make_move(game.move_stack[index].move)) << text;
  regenerate_root_list();
}

// Opens the committed book for the reader; closes it when the test ends.
struct OpenBook {
  OpenBook() {
    std::FILE* file = std::fopen(BOOK_PATH, "r");
    EXPECT_NE(file, nullptr) << BOOK_PATH;
    if (!file) return;
    book_read(file);
    std::fclose(file);
  }
  ~OpenBook() { book_close(); }
};

}  // namespace

TEST(BookFile, EveryLineHasTheReadersFormat) {
  const std::vector<std::string> lines = book_lines();
  ASSERT_GE(lines.size(), 200u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("book.txt line " + std::to_string(i + 1) + ": " + line);
    // The reader keeps a line's first 255 characters; a longer line would
    // lose its tail.
    EXPECT_LT(line.size(), std::size_t(BOOK_LINE_SIZE - 1));
    // Lower-case coordinates, promotion letters and single spaces only:
    // no carriage return, tab, move number or upper-case letter.
    EXPECT_EQ(line.find_first_not_of("abcdefgh12345678nbrq "), std::string::npos);
    EXPECT_EQ(line.find("  "), std::string::npos);
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    const std::vector<std::string> moves = moves_of(line);
    EXPECT_GE(moves.size(), 8u);
    EXPECT_LE(moves.size(), 20u);
  }
}

// Each move of each line is found in the root list by the reader's own
// parser, is legal, and is written back by move_to_text as the very same
// text, so the game text the reader builds matches the line character by
// character.
TEST(BookFile, EveryLineReplaysFromTheStartInTheEnginesMoveText) {
  for (const std::string& line : book_lines()) {
    set_position(START_FEN);
    std::size_t offset = 0;
    for (const std::string& text : moves_of(line)) {
      SCOPED_TRACE(line + "\nat move " + text);
      // The reader hands match_move_text the rest of the line, as here.
      const int index = match_move_text(line.c_str() + offset);
      ASSERT_GE(index, 0);
      const Move move = game.move_stack[index].move;
      EXPECT_EQ(std::string(move_to_text(move)), text);
      ASSERT_TRUE(make_move(move));
      regenerate_root_list();
      offset += text.size() + 1;
    }
  }
}

// The engine's reader, given the committed file, offers exactly the moves
// the file continues with: every first move of the book is reachable from
// the start position, and every reply to 1. e4 after it.
TEST(BookFile, ReaderChoosesAmongTheBooksMovesAtTheStartAndAfterE4) {
  OpenBook book;
  for (const MoveList& played : {MoveList{}, MoveList{"e2e4"}}) {
    set_position(START_FEN);
    for (const std::string& text : played) play(text);
    const std::set<std::string> expected = continuations(played);
    ASSERT_FALSE(expected.empty());
    std::set<std::string> chosen;
    // No move here has a share below 1 vote in 200, so 2000 draws reach
    // every one of them.
    for (unsigned seed = 1; seed <= 2000; ++seed) {
      std::srand(seed);
      const Move move = book_choose_move();
      ASSERT_NE(move, BOOK_NO_MOVE) << "no book move after " << played.size() << " moves";
      chosen.insert(move_to_text(move));
    }
    EXPECT_EQ(chosen, expected) << "after " << played.size() << " moves";
  }
}

// Along every line of the book the reader keeps finding a continuation that
// the file gives for the moves played so far, up to the line's last move.
TEST(BookFile, ReaderStaysInBookAlongEveryLine) {
  OpenBook book;
  std::srand(1);
  for (const MoveList& line : distinct_lines()) {
    set_position(START_FEN);
    MoveList played;
    for (const std::string& text : line) {
      const Move move = book_choose_move();
      ASSERT_NE(move, BOOK_NO_MOVE) << "out of book after " << played.size() << " moves of a line";
      EXPECT_EQ(continuations(played).count(move_to_text(move)), 1u);
      play(text);
      played.push_back(text);
    }
  }
}

}  // namespace quor::test

// Coordinate move text: reading it against the root list, and writing it.
#include "board/move_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "board/game_state.h"
#include "board/tables.h"
#include "tests/support/position.h"

namespace quor::test {

// In the start position the list runs a2a3 a2a4 b2b3 ... so e2e4 is entry 9.
TEST(MoveText, ReadingInTheStartPosition) {
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {
      {"e2e4", 9},
      {"a2a3", 0},
      {"g1h3", 19},
      {"e1g1", 20},
      {"e2e4q", 9},
      {"e2e4\n", 9},
      {"e2e4 e7e5", 9},
      {"e2e4xyz", 9},
      {"e2e5", NO_MOVE_INDEX},
      {"e9e4", NO_MOVE_INDEX},
      {"e2e0", NO_MOVE_INDEX},
      {"a8a8", NO_MOVE_INDEX},
      {"e7e5", NO_MOVE_INDEX},
      {"E2E4", BAD_MOVE_TEXT},
      {"E2e4", BAD_MOVE_TEXT},
      {"e2E4", BAD_MOVE_TEXT},
      {"e2", BAD_MOVE_TEXT},
      {"e2e", BAD_MOVE_TEXT},
      {"", BAD_MOVE_TEXT},
      {"i2i4", BAD_MOVE_TEXT},
      {"e2-e4", BAD_MOVE_TEXT},
      {"2e4e", BAD_MOVE_TEXT},
      {" e2e4", BAD_MOVE_TEXT},
      {"eee4", BAD_MOVE_TEXT},
  };
  set_position(START_FEN);
  for (const Case& c : cases) EXPECT_EQ(match_move_text(c.text), c.index) << '"' << c.text << '"';
}

// The fifth character picks the promotion: n, b, r in either case, and a
// queen for anything else or nothing.
TEST(MoveText, ReadingPromotions) {
  struct Case {
    const char* text;
    int promo;
  };
  const Case cases[] = {
      {"e7e8", QUEEN},  {"e7e8q", QUEEN},  {"e7e8Q", QUEEN},  {"e7e8x", QUEEN},   {"e7e8\n", QUEEN},
      {"e7e8 ", QUEEN}, {"e7e8n", KNIGHT}, {"e7e8N", KNIGHT}, {"e7e8b", BISHOP},  {"e7e8B", BISHOP},
      {"e7e8r", ROOK},  {"e7e8R", ROOK},   {"e7e8k", QUEEN},  {"e7e8nq", KNIGHT},
  };
  set_position("k7/4P3/8/8/8/8/8/K7 w - -");
  for (const Case& c : cases) {
    const int index = match_move_text(c.text);
    ASSERT_GE(index, 0) << c.text;
    const Move move = game.move_stack[index].move;
    EXPECT_EQ(std::string(move_to_text(move)).substr(0, 4), "e7e8") << c.text;
    EXPECT_EQ(move.promo, c.promo) << c.text;
  }
}

// The search reorders the root list by exchanging entries; a promotion
// still goes by its piece, not by its place after the first match.
TEST(MoveText, PromotionOnAReorderedRootList) {
  set_position("1r5k/P7/8/8/8/8/8/K7 w - -");  // a7-a8 and a7xb8, four each
  const int end = game.ply_first[1];
  for (int i = 0; i < end / 2; ++i) std::swap(game.move_stack[i], game.move_stack[end - 1 - i]);
  std::swap(game.move_stack[0], game.move_stack[3]);
  for (const char* text : {"a7a8", "a7a8n", "a7a8b", "a7a8r", "a7a8q", "a7b8n", "a7b8b", "a7b8r", "a7b8"}) {
    const int index = match_move_text(text);
    ASSERT_GE(index, 0) << text;
    const std::string written = move_to_text(game.move_stack[index].move);
    EXPECT_EQ(written, std::string(text).size() == 4 ? std::string(text) + "q" : std::string(text));
  }
}

TEST(MoveText, Writing) {
  struct Case {
    Move move;
    const char* text;
  };
  const int P = MF_PAWN_MOVE | MF_PROMOTION;
  const Case cases[] = {
      {make_move_word(12, 4, KNIGHT, P), "e7e8n"},
      {make_move_word(12, 4, BISHOP, P), "e7e8b"},
      {make_move_word(12, 4, ROOK, P), "e7e8r"},
      {make_move_word(12, 4, QUEEN, P), "e7e8q"},
      {make_move_word(9, 0, QUEEN, P | MF_CAPTURE), "b7a8q"},
      {make_move_word(52, 60, KNIGHT, P), "e2e1n"},
      {make_move_word(60, 62, 0, MF_CASTLE), "e1g1"},
      {make_move_word(60, 58, 0, MF_CASTLE), "e1c1"},
      {make_move_word(4, 6, 0, MF_CASTLE), "e8g8"},
      {make_move_word(52, 36, 0, MF_PAWN_MOVE | MF_DOUBLE_PUSH), "e2e4"},
      {make_move_word(0, 63, 0, 0), "a8h1"},
      {make_move_word(56, 7, 0, 0), "a1h8"},
      {make_move_word(12, 4, 0, P), "e7e8q"},  // no piece code: a queen
  };
  for (const Case& c : cases) EXPECT_STREQ(move_to_text(c.move), c.text);
}

// Written text reads back as the same entry while the list is in
// generation order, in positions full of castling, promotions and en passant.
TEST(MoveText, WrittenTextReadsBackAsTheSameMove) {
  const char* fens[] = {
      START_FEN,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 b kq -",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - -",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
      "rnbqkb1r/ppppp1pp/7n/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
  };
  for (const char* fen : fens) {
    set_position(fen);
    for (int i = 0; i < game.ply_first[1]; ++i) {
      const std::string text = move_to_text(game.move_stack[i].move);
      EXPECT_EQ(match_move_text(text.c_str()), i) << fen << " " << text;
    }
  }
}

}  // namespace quor::test

// Board geometry, the move word and the facts of the hash.
#include "board/tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "board/game_state.h"
#include "board/hash.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

// Every king and knight step from every square, checked against plain file
// and rank arithmetic: a step lands on the square it names or leaves the
// board, and never wraps round to the other edge.
TEST(Mailbox, KingAndKnightStepsMatchFileAndRankArithmetic) {
  struct Step {
    int offset, files, ranks;  // ranks counted towards rank 8
  };
  const Step steps[] = {
      {-11, -1, 1}, {-10, 0, 1}, {-9, 1, 1},   {-1, -1, 0}, {1, 1, 0},    {9, -1, -1},
      {10, 0, -1},  {11, 1, -1}, {-21, -1, 2}, {-19, 1, 2}, {-12, -2, 1}, {-8, 2, 1},
      {8, -2, -1},  {12, 2, -1}, {19, -1, -2}, {21, 1, -2},
  };
  for (int sq = 0; sq < 64; ++sq) {
    const int file = sq % 8, rank = 8 - sq / 8;
    for (const Step& s : steps) {
      const int to_file = file + s.files, to_rank = rank + s.ranks;
      const bool on_board = to_file >= 0 && to_file < 8 && to_rank >= 1 && to_rank <= 8;
      const int expected = on_board ? to_file + 8 * (8 - to_rank) : -1;
      EXPECT_EQ(SQUARE_OF_CELL[CELL_OF_SQUARE[sq] + s.offset], expected)
          << square_names[sq] << " step " << s.offset;
    }
  }
}

TEST(Tables, MirrorSquareKeepsTheFileAndFlipsTheRank) {
  for (int sq = 0; sq < 64; ++sq) {
    const int m = MIRROR_SQUARE[sq];
    EXPECT_EQ(m % 8, sq % 8) << square_names[sq];
    EXPECT_EQ(8 - m / 8, 9 - (8 - sq / 8)) << square_names[sq];
    EXPECT_EQ(MIRROR_SQUARE[m], sq) << square_names[sq];
  }
}

TEST(Tables, SquareNamesFollowTheSquareNumbering) {
  for (int sq = 0; sq < 64; ++sq) {
    const char name[3] = {char('a' + sq % 8), char('8' - sq / 8), '\0'};
    EXPECT_STREQ(square_names[sq], name);
  }
}

TEST(MoveWord, PromotionsDifferingOnlyInPieceAreDifferentMoves) {
  const Move knight = make_move_word(12, 4, KNIGHT, MF_PAWN_MOVE | MF_PROMOTION);
  const Move queen = make_move_word(12, 4, QUEEN, MF_PAWN_MOVE | MF_PROMOTION);
  EXPECT_NE(knight, queen);
  EXPECT_NE(knight.word(), queen.word());
  EXPECT_EQ(knight, make_move_word(12, 4, KNIGHT, MF_PAWN_MOVE | MF_PROMOTION));
}

// --- The hash ---

TEST(Hash, SideToMoveChangesTheHashByExactlyItsKey) {
  set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  const std::uint32_t white = game.hash_key;
  set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -");
  EXPECT_EQ(white ^ game.hash_key, game.key_black_to_move);
  EXPECT_NE(game.key_black_to_move, 0u);
}

// After 1. e4 the hash carries the key of e3 although no Black pawn can take
// en passant; 1. Nf3 Nc6 2. e4 Nb8 3. Ng1 reaches the same placement with
// Black to move and no en-passant square.
TEST(Hash, DoubleAdvanceAddsTheKeyOfTheSquarePassedOver) {
  set_position(START_FEN);
  ASSERT_TRUE(play("e2e4"));
  EXPECT_EQ(game.ep_square, 44);
  const std::uint32_t after_double_advance = game.hash_key;

  set_position(START_FEN);
  ASSERT_TRUE(play_moves("g1f3 b8c6 e2e4 c6b8 f3g1"));
  EXPECT_EQ(game.ep_square, NO_SQUARE);
  EXPECT_EQ(after_double_advance ^ game.hash_key, game.key_ep_square[44]);
}

TEST(Hash, CastlingRightsAreNotHashed) {
  set_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  const std::uint32_t all_rights = game.hash_key;
  set_position("r3k2r/8/8/8/8/8/8/R3K2R w - -");
  EXPECT_EQ(game.hash_key, all_rights);
  set_position("r3k2r/8/8/8/8/8/8/R3K2R w Kq -");
  EXPECT_EQ(game.hash_key, all_rights);
}

TEST(Hash, HashIsTheXorOfTheKeysOfThePosition) {
  set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
  const std::uint32_t expected = game.key_piece_square[BLACK][KING][4] ^
                                 game.key_piece_square[BLACK][PAWN][27] ^
                                 game.key_piece_square[WHITE][PAWN][28] ^
                                 game.key_piece_square[WHITE][KING][60] ^ game.key_ep_square[19];
  EXPECT_EQ(game.hash_key, expected);
}

// The keys come from the standard generator seeded with 0: the same keys on
// every draw, whatever the generator did in between, and all distinct.
TEST(Hash, DrawingTheKeysTwiceGivesTheSameKeys) {
  draw_hash_keys();
  std::uint32_t first_pieces[2][6][64], first_ep[64];
  std::memcpy(first_pieces, game.key_piece_square, sizeof first_pieces);
  std::memcpy(first_ep, game.key_ep_square, sizeof first_ep);
  const std::uint32_t first_side = game.key_black_to_move;

  std::srand(12345);
  for (int i = 0; i < 100; ++i) std::rand();
  draw_hash_keys();
  EXPECT_EQ(std::memcmp(first_pieces, game.key_piece_square, sizeof first_pieces), 0);
  EXPECT_EQ(std::memcmp(first_ep, game.key_ep_square, sizeof first_ep), 0);
  EXPECT_EQ(first_side, game.key_black_to_move);

  std::set<std::uint32_t> keys(&first_pieces[0][0][0], &first_pieces[0][0][0] + 768);
  keys.insert(first_ep, first_ep + 64);
  keys.insert(first_side);
  EXPECT_EQ(keys.size(), 768u + 64u + 1u);
}

}  // namespace quor::test

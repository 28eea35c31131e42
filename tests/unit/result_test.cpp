// The game-result report after a move: mate, stalemate, third occurrence
// and the fifty-move rule, tested in that order.
#include "game/result.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "board/repetition.h"
#include "board/tables.h"
#include "search/report.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

TEST(Result, MatesAndStalemates) {
  struct Case {
    const char* fen;
    const char* moves;
    const char* line;
  };
  const Case cases[] = {
      {START_FEN, "f2f3 e7e5 g2g4 d8h4", "0-1 {Black mates}\n"},
      {START_FEN, "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", "1-0 {White mates}\n"},
      {"8/8/8/8/8/6k1/5q2/7K b - -", "f2f1", "0-1 {Black mates}\n"},
      {"7k/8/6K1/8/8/8/8/5Q2 w - -", "f1f7", "1/2-1/2 {Stalemate}\n"},
      {"7K/5q2/6k1/8/8/8/8/8 w - -", "", "1/2-1/2 {Stalemate}\n"},
      {"k7/8/1Q6/8/8/8/8/K7 w - -", "a1b1", "1/2-1/2 {Stalemate}\n"},
      // Not over: in check with a way out; bare kings.
      {START_FEN, "e2e4 f7f6 d1h5", ""},
      {"4k3/8/8/8/8/8/8/4K3 w - -", "e1e2", ""},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    ASSERT_TRUE(play_moves(c.moves)) << c.fen;
    EXPECT_EQ(result_text(), c.line) << c.fen << " " << c.moves;
  }
}

// The order of the tests. The position is given a game behind it with the
// fifty-move count at 110 and the current position standing `earlier`
// times among the records; at most one line is written and nothing changes.
TEST(Result, MateAndStalemateComeFirstThenRepetitionThenFiftyMoves) {
  struct Case {
    const char* fen;
    int earlier;
    const char* line;
  };
  const Case cases[] = {
      {"7k/5Q2/6K1/8/8/8/8/8 b - -", 2, "1/2-1/2 {Stalemate}\n"},
      {"7k/6Q1/6K1/8/8/8/8/8 b - -", 2, "1-0 {White mates}\n"},
      {"8/8/8/8/8/6k1/6q1/7K w - -", 0, "0-1 {Black mates}\n"},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 2, "1/2-1/2 {Draw by repetition}\n"},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 3, "1/2-1/2 {Draw by fifty move rule}\n"},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 0, "1/2-1/2 {Draw by fifty move rule}\n"},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    game.game_ply = 120;
    game.fifty_count = 110;
    for (int i = 0; i < game.game_ply; ++i) {
      const bool same_position = i >= 20 && i % 20 == 0 && i / 20 <= c.earlier;
      game.game_record[i].prev_hash = same_position ? game.hash_key : ~game.hash_key;
      game.game_record[i].prev_castle = game.castle_rights;
      game.game_record[i].prev_ep = game.ep_square;
    }
    const PositionSnapshot before = PositionSnapshot::take();
    EXPECT_EQ(result_text(), c.line) << c.fen << " " << c.earlier;
    EXPECT_TRUE(PositionSnapshot::take() == before) << c.fen;
  }
}

// The knights go out and back, so the position after half-move k recurs
// after k + 4, k + 8, ...: its third occurrence gives the line, a fourth
// or fifth does not.
TEST(Result, ThirdOccurrenceIsADraw) {
  set_position(START_FEN);
  const char* moves[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int ply = 1; ply <= 20; ++ply) {
    ASSERT_TRUE(play(moves[(ply - 1) % 4])) << ply;
    const int occurrence = ply / 4 + 1;
    EXPECT_EQ(count_repetitions(1000), occurrence - 1) << ply;
    EXPECT_EQ(result_text(), occurrence == 3 ? "1/2-1/2 {Draw by repetition}\n" : "") << ply;
  }
}

// A position repeats only when everything the rules compare is the same:
// the placement, the side to move, the castling rights and the en-passant
// capture. Rooks that go to g1 and g8 and back cost the short castlings, so
// the position after 1. Nf3 Nf6 with all four rights is not the one that
// recurs with queen-side rights only; nor is a position with an en-passant
// capture on d6 the one that recurs without it. The third occurrence of each
// needs one more round. The search's own test goes by the hash alone, which
// leaves castling rights out: it counts the first occurrence as well.
TEST(Result, RepetitionNeedsTheSameRightsAndEnPassant) {
  const std::string rook_round = " h1g1 h8g8 g1h1 g8h8";
  const std::string king_round = " e1e2 e8e7 e2e1 e7e8";
  const struct {
    const char* fen;
    std::string moves;
    const char* line;
    int search_count;  // count_repetitions afterwards
  } cases[] = {
      {START_FEN, "g1f3 g8f6" + rook_round + rook_round, "", 2},
      {START_FEN, "g1f3 g8f6" + rook_round + rook_round + rook_round, "1/2-1/2 {Draw by repetition}\n", 3},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", king_round.substr(1) + king_round, "", 1},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", king_round.substr(1) + king_round + king_round,
       "1/2-1/2 {Draw by repetition}\n", 2},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    ASSERT_TRUE(play_moves(c.moves)) << c.fen << " " << c.moves;
    EXPECT_EQ(result_text(), c.line) << c.fen << " " << c.moves;
    EXPECT_EQ(count_repetitions(1000), c.search_count) << c.fen << " " << c.moves;
  }
}

// A hundred half-moves without a capture or pawn move, through positions
// that never repeat: the line comes with the hundredth and with every one
// after it while the count stays at 100 or more; a pawn move ends it.
TEST(Result, FiftyMoveRule) {
  set_position("4k3/1r6/8/8/8/8/1R4P1/4K3 w - -");
  std::set<std::uint32_t> seen{game.hash_key};
  for (int ply = 1; ply <= 102; ++ply) {
    // The first legal quiet move that reaches a position not seen before;
    // the pawn stays where it is.
    bool moved = false;
    for (int i = 0; i < game.ply_first[1] && !moved; ++i) {
      const Move move = game.move_stack[i].move;
      if (move.flags != 0 || !make_move(move)) continue;
      moved = seen.insert(game.hash_key).second;
      if (!moved) unmake_move();
    }
    ASSERT_TRUE(moved) << ply;
    game.search_ply = 0;
    generate_moves();
    ASSERT_EQ(game.fifty_count, ply);
    EXPECT_EQ(result_text(), ply >= 100 ? "1/2-1/2 {Draw by fifty move rule}\n" : "") << ply;
  }
  bool pawn_moved = false;
  for (int i = 0; i < game.ply_first[1] && !pawn_moved; ++i)
    if (game.move_stack[i].move.flags & MF_PAWN_MOVE) pawn_moved = make_move(game.move_stack[i].move);
  ASSERT_TRUE(pawn_moved);
  game.search_ply = 0;
  generate_moves();
  EXPECT_EQ(game.fifty_count, 0);
  EXPECT_EQ(result_text(), "");
}

// A reported line stops at the move that draws by the fifty-move rule or a
// third repetition, that move included; other lines are left whole, and the
// position is left as it was.
TEST(Result, ReportedLineStopsAtTheDraw) {
  const struct {
    const char* fen;
    const char* game;  // played before the line
    const char* line;
    int length;
  } cases[] = {
      // The start position stood at ply 0 and 4: 3. Ng1 Ng8 brings its third.
      {START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6", "f3g1 f6g8 g1f3 g8f6", 2},
      {START_FEN, "g1f3 g8f6 f3g1 f6g8", "g1f3 g8f6 f3g1 f6g8 e2e4", 4},
      {START_FEN, "g1f3 g8f6", "f3g1 f6g8 e2e4 e7e5", 4},  // a second occurrence is no draw
      {"8/8/8/4k3/8/8/8/R3K3 w - - 98 80", "", "a1a2 e5e4 a2a3 e4e5", 2},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 99 80", "", "a1a2 e5e4", 1},
      // A capture starts the count again.
      {"8/8/8/4k3/8/8/3p4/R3K3 w - - 99 80", "", "e1d2 e5e4 a1a2", 3},
      {START_FEN, "", "e2e4 e7e5 g1f3", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " | " + c.line);
    set_position(c.fen);
    ASSERT_TRUE(play_moves(c.game));
    const PositionSnapshot before = PositionSnapshot::take();
    Move line[16];
    int length = 0;
    std::istringstream words(c.line);
    for (std::string word; words >> word;) {
      const int index = root_index(word);
      ASSERT_GE(index, 0) << word;
      line[length++] = game.move_stack[index].move;
      ASSERT_TRUE(play(word));
    }
    for (int i = 0; i < length; ++i) unmake_move();
    mark_search_root();
    ASSERT_TRUE(PositionSnapshot::take() == before);
    EXPECT_EQ(line_length_to_draw(line, length), c.length);
    EXPECT_TRUE(PositionSnapshot::take() == before);
  }
}

}  // namespace quor::test

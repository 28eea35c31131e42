// Searches and a game on an engine built with the position check after
// every make and take-back (board/debug_check.h): both board arrays agree,
// the sides are opposite, the en-passant square is on the board and the
// hash equals a fresh computation. A failed check aborts the test binary.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "board/debug_check.h"
#include "board/fen.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "game/game.h"
#include "game/result.h"
#include "search/search.h"
#include "tests/support/board_helpers.h"
#include "tests/support/captured_output.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// Searches the position silently to `depth` (for `lines` root lines, at
// `level`) and checks that the search found a move and left the position as
// it found it.
void search_to_depth(const std::string& fen, int depth, int lines = 1, int level = 2000) {
  SCOPED_TRACE(fen);
  set_position(fen);
  const std::string before = fen_text();
  SearchLimits limits;
  limits.depth = depth;
  limits.lines = lines;
  limits.level = level;
  iterate_search(SILENT_REPORT, limits);
  EXPECT_FALSE(game.pv_table[0][0].is_none());
  EXPECT_GT(game.node_count, 0);
  EXPECT_EQ(fen_text(), before);
  EXPECT_EQ(game.search_ply, 0);
  EXPECT_EQ(game.game_ply, 0);
}

}  // namespace

// The checks are really compiled in: a board whose two arrays disagree
// stops the program at the next move made.
TEST(CheckedBuildDeathTest, InconsistentBoardAborts) {
  set_position(START_FEN);
  const int index = match_move_text("e2e4");
  ASSERT_GE(index, 0);
  const Move e2e4 = game.move_stack[index].move;
  game.sq_piece[27] = QUEEN;  // d5: a piece code on an empty square, colour still VACANT
  EXPECT_DEATH(make_move(e2e4), "position check failed after make_move: board arrays disagree");
}

// The sums the board keeps beside the arrays are checked too: a knight and
// bishop table sum off by one stops the program at the next move made.
TEST(CheckedBuildDeathTest, WrongTableSumAborts) {
  set_position(START_FEN);
  const Move e2e4 = game.move_stack[match_move_text("e2e4")].move;
  ++game.minor_table_sum[BLACK];
  EXPECT_DEATH(make_move(e2e4), "position check failed after make_move: knight and bishop table sums differ");
  --game.minor_table_sum[BLACK];
}

// The contracts are compiled in as well: a take-back with no move to take
// back, a move of the side not to move and a full record each stop the
// program, naming the broken condition.
TEST(CheckedBuildDeathTest, BrokenContractsAbort) {
  set_position(START_FEN);
  EXPECT_DEATH(unmake_move(), "contract failed in unmake_move: game.game_ply >= 1");
  Move e7e5;  // Black's move with White to move
  e7e5.from_sq = std::uint8_t(square_of("e7"));
  e7e5.to_sq = std::uint8_t(square_of("e5"));
  e7e5.flags = MF_PAWN_MOVE | MF_DOUBLE_PUSH;
  EXPECT_DEATH(make_move(e7e5), "contract failed in make_move: game.sq_color\\[from\\] == game.to_move");
  const Move e2e4 = game.move_stack[match_move_text("e2e4")].move;
  game.game_ply = GAME_RECORD_SIZE;
  EXPECT_DEATH(make_move(e2e4), "contract failed in make_move: game.game_ply >= 0");
  game.game_ply = 0;
}

// The standard library checks its own preconditions in the checked build
// too: an index past the end of a std::array stops the program instead of
// reading a neighbour's memory.
TEST(CheckedBuildDeathTest, StandardLibraryChecksAreOn) {
  std::array<Move, 4> moves{};
  volatile std::size_t past_the_end = moves.size();
  EXPECT_DEATH(static_cast<void>(moves[past_the_end]), "__n < this->size\\(\\)");
}

// The benchmark position to depth 5, with the null move, check extensions
// and each edition's capture filter at work.
TEST(CheckedBuild, BenchmarkPositionToDepth5) {
  search_to_depth("1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - -", 5);
}

// Middlegames with castling both ways and en passant on the board, promotions
// by advance and capture, and endings where the null move meets zugzwang.
TEST(CheckedBuild, MiddlegameAndEndgameSearches) {
  const char* const positions[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
      "r3k2r/pPpppppp/8/8/8/8/PpPPPPPP/R3K2R b KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "8/8/8/4k3/8/4K3/4P3/8 w - -",
      "6k1/5ppp/8/8/8/8/5PPP/3R2K1 b - -",
  };
  for (const char* fen : positions) search_to_depth(fen, 4);
}

// The same positions searched for several lines, and at a level: each later
// line searches the root again with moves passed over.
TEST(CheckedBuild, SeveralLinesAndALevel) {
  const char* const positions[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
      "r3k2r/pPpppppp/8/8/8/8/PpPPPPPP/R3K2R b KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
  };
  for (const char* fen : positions) {
    search_to_depth(fen, 4, 5);
    search_to_depth(fen, 32, 1, 600);
  }
}

// A game at depth 3 from the start: the engine's moves made as the front
// ends make them, with the result report after each, then every move taken
// back again.
TEST(CheckedBuild, GameAtDepth3) {
  set_position(START_FEN);
  set_depth_limit(3);
  int played = 0;
  bool moved = true;
  for (; played < 60 && moved; played += moved) {
    captured_output([&] { moved = play_engine_move(SILENT_REPORT, [](Move) {}); });
  }
  EXPECT_GT(played, 10);
  EXPECT_EQ(game.game_ply, played);
  while (game.game_ply > 0) unmake_move();
  EXPECT_EQ(fen_text(), std::string(START_FEN) + " 0 1\n");
}

// XBoard's "white" and "black" hand the move to a side, which starts afresh
// from the position with its hash computed for the new side to move. The
// engine then searches from that position, and take-backs stop there.
TEST(CheckedBuild, XboardSideSwapThenSearchAndUndo) {
  // What XBoard's "new", "sd 2", "black", "go", "force", "white", "go",
  // "force", "undo" three times, "black" and "e7e5" do, each step waiting
  // for the engine's move as a front end does (the game search gives its
  // move up when such a line comes while it thinks).
  set_position(START_FEN);
  regenerate_root_list();
  set_depth_limit(2);
  int engine_moves = 0;
  const auto engine_turn = [&] {
    captured_output([&] { engine_moves += play_engine_move(SILENT_REPORT, [](Move) {}); });
  };
  ASSERT_TRUE(give_move_to(BLACK));
  engine_turn();  // as Black
  ASSERT_TRUE(give_move_to(WHITE));
  engine_turn();  // as White
  for (int i = 0; i < 3; ++i) take_back(1);
  ASSERT_TRUE(give_move_to(BLACK));
  ASSERT_EQ(captured_output([] { EXPECT_EQ(enter_move("e7e5"), MoveEntry::MADE); }), "");
  engine_turn();  // the answer to e7e5
  EXPECT_EQ(engine_moves, 3);
}

}  // namespace quor::test

// The alpha-beta search below the root of an iteration, and the two
// move-ordering steps it shares with the capture search.
#include "search/search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/side_swap.h"
#include "board/tables.h"
#include "search/move_order.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"
#include "tests/support/search_support.h"

namespace quor::test {

namespace {

// Puts the search at `ply` without playing moves to get there: the lists of
// the plies above it are empty.
void stand_at_ply(int ply) {
  const int end_of_root_list = game.ply_first[1];
  for (int p = 1; p <= ply; ++p) game.ply_first[p] = end_of_root_list;
  game.search_ply = ply;
}

std::string pv_text(int ply) {
  std::string text;
  for (int j = ply; j < game.pv_end[ply]; ++j)
    text += std::string(text.empty() ? "" : " ") + move_to_text(game.pv_table[ply][j]);
  return text;
}

}  // namespace

// Mate and stalemate scores: a side mated at ply p scores p - 10000 (the
// shortest mate is preferred), a stalemated one 0.
TEST(AlphaBeta, MateAndStalemateScores) {
  struct Case {
    const char* what;
    const char* fen;
    int ply;
    int depth;
    int score;
  };
  const Case cases[] = {
      {"mated at the root", "7k/6Q1/6K1/8/8/8/8/8 b - -", 0, 1, -10000},
      {"mated at ply 3", "7k/6Q1/6K1/8/8/8/8/8 b - -", 3, 1, 3 - 10000},
      {"stalemated at the root", "7k/5Q2/6K1/8/8/8/8/8 b - -", 0, 1, 0},
      {"stalemated at ply 3", "7k/5Q2/6K1/8/8/8/8/8 b - -", 3, 2, 0},
      // Back-rank mate Ra8: the mated side at ply 1 scores -9999.
      {"mate in one", "6k1/5ppp/8/8/8/8/8/R5K1 w - -", 0, 2, 10000 - 1},
      // 1. Ra7 (or Rb7) Kg8 2. Rb8 (Ra8) mate: mated at ply 3.
      {"mate in two", "7k/8/8/8/8/8/R7/1R4K1 w - -", 0, 4, 10000 - 3},
  };
  for (const Case& c : cases) {
    fresh_search(c.fen);
    stand_at_ply(c.ply);
    EXPECT_EQ(alpha_beta(-10000, 10000, c.depth, 1), c.score) << c.what;
  }
  fresh_search("6k1/5ppp/8/8/8/8/8/R5K1 w - -");
  alpha_beta(-10000, 10000, 2, 1);
  EXPECT_EQ(pv_text(0), "a1a8");
}

// The search leaves the position and the counters as it found them.
TEST(AlphaBeta, RestoresThePosition) {
  fresh_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const PositionSnapshot before = PositionSnapshot::take();
  alpha_beta(-10000, 10000, 3, 1);
  EXPECT_TRUE(PositionSnapshot::take() == before);
}

// Below the root, a position that stood on the board since the last capture
// or pawn move scores 0 at once, before any move is generated.
TEST(AlphaBeta, RepetitionBelowTheRoot) {
  struct Case {
    const char* what;
    int fifty_count;  // as it stands when the start position comes back
    bool draw;
  };
  // After 1. Nf3 Nf6 2. Ng1 Ng8 the start position, record 0, is back.
  const Case cases[] = {
      {"record 0 inside the window", 4, true},
      {"window starting after record 0", 3, false},
      {"no window after a capture or pawn move", 0, false},
  };
  for (const Case& c : cases) {
    fresh_search(START_FEN);
    ASSERT_TRUE(play_moves("g1f3 g8f6 f3g1"));
    const int index = root_index("f6g8");
    ASSERT_GE(index, 0);
    ASSERT_TRUE(make_move(game.move_stack[index].move));  // the search's move, at ply 1
    game.fifty_count = c.fifty_count;
    const int list_end = game.ply_first[1];
    game.ply_first[2] = -1;  // generating at ply 1 would write it
    const int score = alpha_beta(-100, 100, 2, 1);
    if (c.draw) {
      EXPECT_EQ(score, 0) << c.what;
      EXPECT_EQ(game.node_count, 1) << c.what;
      EXPECT_EQ(game.ply_first[2], -1) << c.what;
    } else {
      EXPECT_GT(game.node_count, 1) << c.what;
      EXPECT_GE(game.ply_first[2], list_end) << c.what;
    }
  }
  // At the root the test is not made: the same position is searched.
  fresh_search(START_FEN);
  ASSERT_TRUE(play_moves("g1f3 g8f6 f3g1 f6g8"));
  alpha_beta(-100, 100, 1, 1);
  EXPECT_GT(game.node_count, 1);
}

// The fifty-move rule is tested last: a node with fifty_count 100 searches
// its moves and then scores 0, while mate and stalemate keep their scores.
TEST(AlphaBeta, FiftyMoveRule) {
  fresh_search("4k3/8/8/8/8/8/8/3QK3 w - -");
  pretend_quiet_moves(100);
  const std::vector<std::string> legal = legal_root_moves();
  EXPECT_EQ(alpha_beta(-10000, 10000, 1, 1), 0);
  EXPECT_GE(game.node_count, 1 + std::int64_t(legal.size()));

  fresh_search("7k/6Q1/6K1/8/8/8/8/8 b - -");
  pretend_quiet_moves(100);
  EXPECT_EQ(alpha_beta(-10000, 10000, 1, 1), -10000);

  // At 99 every queen or king move reaches 100 at ply 1, where the rule
  // turns the queen up into 0; at 98 it does not yet.
  fresh_search("4k3/8/8/8/8/8/8/3QK3 w - -");
  pretend_quiet_moves(99);
  EXPECT_EQ(alpha_beta(-10000, 10000, 2, 1), 0);
  fresh_search("4k3/8/8/8/8/8/8/3QK3 w - -");
  pretend_quiet_moves(98);
  EXPECT_GT(alpha_beta(-10000, 10000, 2, 1), 800);
}

// History credit comes before the beta test and only for a score above
// alpha; the PV changes only for a score inside the window. The only legal
// move Kxb2 scores 20 (king b2 20 against a8 0 in the endgame table).
TEST(AlphaBeta, HistoryAndPvUpdates) {
  struct Case {
    int alpha, beta, result, history;
    const char* pv;
  };
  const Case cases[] = {
      {19, 100, 20, 1, "a1b2"},  // raises alpha
      {20, 100, 20, 0, ""},      // equal to alpha: nothing changes
      {0, 20, 20, 1, ""},        // reaches beta: credited, returns beta
  };
  for (const Case& c : cases) {
    fresh_search("k7/8/8/8/8/8/1r6/K7 w - -");
    EXPECT_EQ(alpha_beta(c.alpha, c.beta, 1, 1), c.result) << c.alpha << " " << c.beta;
    EXPECT_EQ(game.history_scores[square_of("a1")][square_of("b2")], c.history) << c.alpha << " " << c.beta;
    EXPECT_EQ(pv_text(0), c.pv) << c.alpha << " " << c.beta;
  }
}

// In check at depth 1 the node is extended: its moves are searched at depth
// 1 (not in the capture search) and credited with 2. After Kxb2 Black's
// best is Kb7 (table 20 against White's 20).
TEST(AlphaBeta, CheckExtension) {
  fresh_search("k7/8/8/8/8/8/1q6/K7 w - -");
  EXPECT_EQ(alpha_beta(-10000, 10000, 1, 1), 0);
  EXPECT_EQ(game.history_scores[square_of("a1")][square_of("b2")], 2);
  EXPECT_EQ(pv_text(0), "a1b2 a8b7");
}

// The null move hands the move to the opponent and searches depth - 3 (up
// to depth 6) or depth - 4 (from 7) plies with a window of width one; 0 or
// less is the capture search. Against beta = -300 the reduced search fails
// low at exactly 300 here, so the null-move score equals beta and cuts off:
// the node costs one node plus the reduced search.
TEST(AlphaBeta, NullMoveReducedDepths) {
  const char* fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";
  const int beta = -300;
  // The reduced search alone at each depth, on the position as the null
  // move leaves it: sides swapped, no en-passant square, fifty_count 0,
  // hash unchanged, at the same ply.
  std::int64_t reduced_nodes[5];
  for (int r = 0; r <= 4; ++r) {
    fresh_search(fen);
    stand_at_ply(1);
    const NullMoveUndo undo = make_null_move();
    ASSERT_EQ(game.to_move, BLACK);
    ASSERT_EQ(game.ep_square, NO_SQUARE);
    ASSERT_EQ(game.fifty_count, 0);
    ASSERT_EQ(search_at_depth(-beta, -beta + 1, r, 0), -beta) << r;
    unmake_null_move(undo);
    reduced_nodes[r] = game.node_count;
    for (int lower = 0; lower < r; ++lower)
      ASSERT_NE(reduced_nodes[lower], reduced_nodes[r]) << "depths must differ";
  }
  const int reduced_depth[9] = {0, 0, 0, 0, 1, 2, 3, 3, 4};
  for (int depth = 2; depth <= 8; ++depth) {
    fresh_search(fen);
    stand_at_ply(1);
    EXPECT_EQ(alpha_beta(-10000, beta, depth, 1), beta) << depth;
    EXPECT_EQ(game.node_count, 1 + reduced_nodes[reduced_depth[depth]]) << "depth " << depth;
  }
}

// Where the null move is tried it cuts off here (beta = -9000), and the
// reduced search leaves this ply's list holding the opponent's moves; where
// it is not allowed (at the root, in check, directly below a null move, at
// depth 1) the node generates and searches its own moves.
TEST(AlphaBeta, WhereTheNullMoveIsTried) {
  struct Case {
    const char* what;
    const char* fen;
    int ply, depth, null_ok;
    bool null_tried;
  };
  const Case cases[] = {
      {"below the root", START_FEN, 1, 4, 1, true},
      {"at the root", START_FEN, 0, 4, 1, false},
      {"in check", "4k3/8/8/8/8/8/3q4/4K3 w - -", 1, 4, 1, false},
      {"directly below a null move", START_FEN, 1, 4, 0, false},
      {"at depth 1", START_FEN, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    fresh_search(c.fen);
    stand_at_ply(c.ply);
    const int side = game.to_move;
    EXPECT_EQ(alpha_beta(-10000, -9000, c.depth, c.null_ok), -9000) << c.what;
    ASSERT_LT(game.ply_first[c.ply], game.ply_first[c.ply + 1]) << c.what;
    const int first_from = game.move_stack[game.ply_first[c.ply]].move.from_sq;
    EXPECT_EQ(game.sq_color[first_from], c.null_tried ? side ^ 1 : side) << c.what;
  }
}

// The selection step: the highest score wins, the first of equal scores in
// the list's current order, and an entry displaced by a swap waits in its
// new place. Scores of -1 and below never displace the entry at i.
TEST(MoveOrder, PickNextMove) {
  struct Case {
    std::vector<int> scores;
    std::vector<int> order;  // original positions, in the order picked
  };
  const Case cases[] = {
      {{5, 7, 5, 7, 3}, {1, 3, 2, 0, 4}},
      {{0, 0, 0}, {0, 1, 2}},
      {{-5, -2, 0}, {2, 1, 0}},
      {{-5, -2}, {0, 1}},
  };
  for (const Case& c : cases) {
    game.search_ply = 0;
    game.ply_first[0] = 0;
    game.ply_first[1] = int(c.scores.size());
    for (int i = 0; i < int(c.scores.size()); ++i)
      game.move_stack[i] = ScoredMove{make_move_word(i, 63 - i, 0, 0), c.scores[i]};
    std::vector<int> order;
    for (int i = 0; i < int(c.scores.size()); ++i) {
      pick_next_move(i);
      order.push_back(game.move_stack[i].move.from_sq);
    }
    EXPECT_EQ(order, c.order);
  }
}

// The PV bonus goes to the entry whose whole move word equals row 0 of the
// PV table at this ply: a knight promotion is not the queen promotion.
TEST(MoveOrder, PromotePvMove) {
  set_position("4k3/1P6/8/8/8/8/8/4K3 w - -");
  const Move queen = make_move_word(square_of("b7"), square_of("b8"), QUEEN, MF_PAWN_MOVE | MF_PROMOTION);
  std::vector<int> before;
  for (int i = 0; i < game.ply_first[1]; ++i) before.push_back(game.move_stack[i].score);

  game.pv_table[0][0] = queen;
  game.on_pv_line = 0;
  promote_pv_move();
  EXPECT_EQ(game.on_pv_line, 1);
  for (int i = 0; i < game.ply_first[1]; ++i) {
    const int bonus = game.move_stack[i].move == queen ? PV_MOVE_BONUS : 0;
    EXPECT_EQ(game.move_stack[i].score, before[i] + bonus) << move_to_text(game.move_stack[i].move);
  }

  game.pv_table[0][0] = make_move_word(square_of("b7"), square_of("b8"), KING, MF_PAWN_MOVE | MF_PROMOTION);
  promote_pv_move();
  EXPECT_EQ(game.on_pv_line, 0);
}

}  // namespace quor::test

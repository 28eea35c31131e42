// The capture search: stand pat, the captures and promotions with each
// edition's filter, and the static returns at the ply and record limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board/edition.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/search.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"

namespace quor::test {

namespace {

// Kings on e1 and e8 and a White pawn on e2: 50 for White, no captures.
const char LONE_PAWN[] = "4k3/8/8/8/8/8/4P3/4K3 w - -";

// Black to move and checkmated: 0 - (900 + 30) by the evaluation.
const char BLACK_MATED[] = "7k/6Q1/6K1/8/8/8/8/8 b - -";

}  // namespace

// Stand pat: a static score at or above beta returns beta before any capture
// is generated; otherwise the result is the greater of alpha and the score.
TEST(CaptureSearch, StandPat) {
  struct Case {
    int alpha, beta, result;
    bool generates;
  };
  const Case cases[] = {
      {-100, 100, 50, true}, {60, 100, 60, true},   {50, 100, 50, true},
      {-100, 50, 50, false}, {-100, 40, 40, false},
  };
  for (const Case& c : cases) {
    fresh_search(LONE_PAWN);
    const int root_moves = game.ply_first[1];
    ASSERT_GT(root_moves, 0);
    EXPECT_EQ(capture_search(c.alpha, c.beta), c.result) << c.alpha << " " << c.beta;
    EXPECT_EQ(game.node_count, 1);
    // generate_captures would have replaced the root list by the (empty)
    // capture list.
    EXPECT_EQ(game.ply_first[1], c.generates ? 0 : root_moves) << c.alpha << " " << c.beta;
  }
}

// The capture search knows nothing of check: a mated side stands pat.
TEST(CaptureSearch, MatedSideStandsPat) {
  fresh_search(BLACK_MATED);
  EXPECT_EQ(capture_search(-10000, 10000), -930);
}

// At ply 31 and at game ply 399 both searches return the raw evaluation at
// once, outside the window too, and even for a mated side.
TEST(CaptureSearch, StaticReturnAtPlyAndRecordLimits) {
  for (const bool by_ply : {true, false}) {
    for (const char* fen : {LONE_PAWN, BLACK_MATED}) {
      const int static_score = fen == LONE_PAWN ? 50 : -930;
      fresh_search(fen);
      const int end_of_root_list = game.ply_first[1];
      if (by_ply) {
        game.search_ply = 31;
        for (int p = 1; p <= 31; ++p) game.ply_first[p] = end_of_root_list;
      } else {
        game.game_ply = 399;
      }
      EXPECT_EQ(capture_search(-10, 10), static_score) << fen << (by_ply ? " ply 31" : " game ply 399");
      EXPECT_EQ(alpha_beta(-10, 10, 3, 1), static_score) << fen << (by_ply ? " ply 31" : " game ply 399");
      EXPECT_EQ(game.node_count, 2);
      // Nothing was generated at the limit (at ply 31 a list would start
      // beyond ply_first itself).
      if (!by_ply) {
        EXPECT_EQ(game.ply_first[1], end_of_root_list);
      }
    }
  }
  // One ply or one record less, the mated side is searched: the alpha-beta
  // node finds the mate, the capture search stands pat.
  fresh_search(BLACK_MATED);
  game.game_ply = 398;
  EXPECT_EQ(alpha_beta(-10000, 10000, 1, 1), -10000);
}

// An undefended pawn is taken; the line is the capture alone.
TEST(CaptureSearch, WinsAHangingPawn) {
  // After Qxd5 Black has no capture: White keeps 900 + 30 against 30 for
  // the Black king (kings read the endgame table).
  fresh_search("4k3/8/8/3p4/8/8/8/3QK3 w - -");
  EXPECT_EQ(capture_search(-10000, 10000), 900);
  ASSERT_EQ(game.pv_end[0], 1);
  EXPECT_STREQ(move_to_text(game.pv_table[0][0]), "d1d5");
}

// Which editions search the only capture or promotion of a position. The
// filter runs before make_move, so a move passed over costs no node.
TEST(CaptureSearch, EditionFilters) {
  const Move queen_takes_d5 = make_move_word(59, 27, 0, MF_CAPTURE);
  struct Case {
    const char* what;
    const char* fen;
    bool searched[3];    // editions 1, 2, 3
    Move pv_move;        // the PV move being followed, if any
    int ep_history = 0;  // history score of e5-d6
  };
  const Case cases[] = {
      // Edition 2 marks it losing (a pawn defends d5), edition 3 finds it
      // losing by exchange (90 - 900).
      {"queen takes a pawn-defended pawn", "4k3/8/2p5/3p4/8/8/8/3QK3 w - -", {true, false, false}, NO_MOVE},
      // The PV bonus lifts edition 2's losing capture above 999999; the
      // exchange filter of edition 3 does not look at ordering scores.
      {"the same capture as PV move", "4k3/8/2p5/3p4/8/8/8/3QK3 w - -", {true, true, false}, queen_takes_d5},
      // A knight defends: not losing for edition 2, losing by exchange.
      {"queen takes a knight-defended pawn", "4k3/8/8/3p4/8/2n5/8/3QK3 w - -", {true, true, false}, NO_MOVE},
      // En passant onto an unattacked square: exchange value 0; edition 2
      // reads its history score.
      {"en passant, history 0", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", {true, false, true}, NO_MOVE},
      {"en passant, history 999999", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", {true, false, true}, NO_MOVE, 999999},
      {"en passant, history 1000000", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", {true, true, true}, NO_MOVE, 1000000},
      // Promotions score from 2000000 up; by exchange the empty a8 is worth
      // 0, and the pawn is lost (-90) where a knight can take it.
      {"promotion to a free square", "4k3/P7/8/8/8/8/8/4K3 w - -", {true, true, true}, NO_MOVE},
      {"promotion to an attacked square", "4k3/P7/1n6/8/8/8/8/4K3 w - -", {true, true, false}, NO_MOVE},
  };
  for (const Case& c : cases) {
    fresh_search(c.fen);
    game.history_scores[28][19] = c.ep_history;  // e5-d6
    if (!c.pv_move.is_none()) {
      game.pv_table[0][0] = c.pv_move;
      game.on_pv_line = 1;
    }
    capture_search(-10000, 10000);
    EXPECT_EQ(game.node_count > 1, c.searched[kEdition - 1]) << c.what;
  }
}

}  // namespace quor::test

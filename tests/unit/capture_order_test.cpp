// The one difference of the editions in move generation: the ordering score
// of a capture. Edition 2 sorts a capture of a cheaper piece that a pawn
// defends below every other capture and promotion.
#include <gtest/gtest.h>

#include "board/edition.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "tests/support/position.h"

namespace quor::test {

// Edition 2 scores a capture of a piece worth less than its taker minus 50,
// on a square that a pawn of the victim's colour defends, on the base 900000.
TEST(CaptureOrder, ScoresByEdition) {
  struct Case {
    const char* fen;
    const char* move;
    int score;  // editions 1 and 3
    int edition2_score;
  };
  const Case cases[] = {
      // Queen takes pawn: defended from e6, undefended, "defended" from below,
      // and a pawn on h7 that does not reach a5 across the edge.
      {"4k3/8/4p3/3p4/3Q4/8/8/4K3 w - -", "d4d5", 1999996, 899996},
      {"4k3/8/8/3p4/3Q4/8/8/4K3 w - -", "d4d5", 1999996, 1999996},
      {"4k3/8/8/3p4/3Qp3/8/8/4K3 w - -", "d4d5", 1999996, 1999996},
      {"4k3/7p/8/p7/Q7/8/8/4K3 w - -", "a4a5", 1999996, 1999996},
      {"4k3/8/4P3/3p4/3Q4/8/8/4K3 w - -", "d4d5", 1999996, 1999996},  // the pawn is White's
      // Pawn takes queen, defended or not: never losing.
      {"4k3/8/8/3q4/4P3/8/8/4K3 w - -", "e4d5", 2000040, 2000040},
      {"4k3/8/2p5/3q4/4P3/8/8/4K3 w - -", "e4d5", 2000040, 2000040},
      // Losing: rook takes knight, knight takes pawn, queen takes rook, rook
      // takes bishop, each with a pawn behind the victim.
      {"4k3/8/2p5/3n4/8/8/8/3RK3 w - -", "d1d5", 2000007, 900007},
      {"4k3/8/4p3/3p4/8/4N3/8/4K3 w - -", "e3d5", 1999999, 899999},
      {"4k3/8/2p5/3r4/8/8/8/3QK3 w - -", "d1d5", 2000026, 900026},
      {"4k3/8/2p5/3b4/8/8/8/3RK3 w - -", "d1d5", 2000017, 900017},
      // Not losing: bishop takes knight, queen takes queen, king takes pawn.
      {"4k3/8/2p5/3n4/8/8/6B1/4K3 w - -", "g2d5", 2000008, 2000008},
      {"4k3/8/2p5/3q4/8/8/8/3QK3 w - -", "d1d5", 2000036, 2000036},
      {"4k3/8/8/8/2p5/3p4/4K3/8 w - -", "e2d3", 1999995, 1999995},
      // Black takes: a White pawn defends from below (e3), not from above (c5).
      {"4k3/8/8/3q4/3P4/4P3/8/4K3 b - -", "d5d4", 1999996, 899996},
      {"4k3/8/8/2Pq4/3P4/8/8/4K3 b - -", "d5d4", 1999996, 1999996},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    const int index = match_move_text(c.move);
    ASSERT_GE(index, 0) << c.fen << " " << c.move;
    EXPECT_EQ(game.move_stack[index].score, kEdition == 2 ? c.edition2_score : c.score)
        << c.fen << " " << c.move;
    game.search_ply = 0;
    generate_captures();
    const int capture_index = match_move_text(c.move);
    ASSERT_GE(capture_index, 0) << c.fen << " " << c.move;
    EXPECT_EQ(game.move_stack[capture_index].score, kEdition == 2 ? c.edition2_score : c.score);
  }
}

}  // namespace quor::test

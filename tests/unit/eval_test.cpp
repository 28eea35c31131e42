// The static evaluation: material, piece-square tables, pawn structure, rook
// files and which king table applies, checked on positions whose scores can
// be added up by hand, and the colour symmetry of the whole evaluation.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

struct ScoreCase {
  const char* fen;
  int score;
};

// Scores from the side to move; a pawn is worth 90. Each comment adds the
// terms up.
const ScoreCase HAND_COUNTED_SCORES[] = {
    {START_FEN, 0},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -", 0},
    // 1. e4: the e-pawn's table value goes from -40 to 8, seen by Black.
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", -48},
    // Pawn 90, table -40, isolated -20, passed on its second rank 20; both
    // kings read 30 from the endgame table.
    {"4k3/8/8/8/8/8/4P3/4K3 w - -", 50},
    {"4k3/8/8/8/8/8/4P3/4K3 b - -", -50},
    // e3: 90 - 10 (doubled) - 10 (table) - 20 (isolated) + 40 (passed);
    // e2: 90 - 40 - 20 + 20; the rear pawn is not doubled.
    {"4k3/8/8/8/8/4P3/4P3/4K3 w - -", 140},
    // c2 and e2 are backward (8) and passed (20); d4 is passed (60).
    {"4k3/8/8/8/3P4/8/2P1P3/4K3 w - -", 322},
    // Both pawns isolated, neither passed: 30 against 78.
    {"4k3/8/8/3p4/8/8/4P3/4K3 w - -", -48},
    // Rook on an open file 15; on a half-open file 10 against an isolated
    // passed a7 pawn (90 - 20 + 20); on the seventh rank 15 + 20.
    {"4k3/8/8/8/8/8/8/R3K3 w - -", 515},
    {"4k3/p7/8/8/8/8/8/R3K3 w - -", 420},
    {"4k3/R7/8/8/8/8/8/4K3 w - -", 535},
    // A Black rook, mirrored: open file on White's second rank.
    {"4k3/8/8/8/8/8/r7/4K3 b - -", 535},
    // Kings only read the endgame table: d4 60, a8 0.
    {"k7/8/8/8/3K4/8/8/8 w - -", 60},
    // Queen and knight are exactly 1200: the White king still reads the
    // endgame table (e1 30). Black: 1200, knight on b8 -30, king e8 30.
    {"qn2k3/8/8/8/8/8/8/4K3 w - -", 30 - 1200},
    // Two rooks and a knight are 1300: the White king gets the middlegame
    // term, e1 with the d-, e- and f-files empty: -30 * 1300 / 3100 = -12.
    // Black: 1300, two open-file rooks 15 + 15, knight c8 -10, king 30.
    {"rrn1k3/8/8/8/8/8/8/4K3 w - -", -12 - 1350},
    // Knights and bishops read their tables (mirrored for Black): White
    // knight d4 10, bishop c1 -20; Black knight b8 -30, bishop f5 5.
    {"1n2k3/8/8/5b2/3N4/8/8/2B1K3 w - -", (600 + 10 - 20 + 30) - (600 - 30 + 5 + 30)},
    // Nine queens, two rooks, two bishops and two knights are 10300 of
    // material against a bare king, more than any score short of a mate:
    // the score stops at 9000 either way.
    {"7k/6N1/8/8/8/8/QQRRBBN1/QQQQQQQK w - -", 9000},
    {"7k/6N1/8/8/8/8/QQRRBBN1/QQQQQQQK b - -", -9000},
};

}  // namespace

TEST(Evaluate, HandCountedScores) {
  for (const ScoreCase& c : HAND_COUNTED_SCORES) {
    set_position(c.fen);
    EXPECT_EQ(evaluate(), c.score) << c.fen;
  }
}

// The pawn terms are kept for each placement of the pawns met. Many of the
// positions above share one side's pawns, or all pawns with other pieces;
// evaluated backwards and each after the start position, they score the same.
TEST(Evaluate, ScoresDoNotDependOnWhatWasEvaluatedBefore) {
  for (int i = int(std::size(HAND_COUNTED_SCORES)) - 1; i >= 0; --i) {
    const ScoreCase& c = HAND_COUNTED_SCORES[i];
    set_position(START_FEN);
    ASSERT_EQ(evaluate(), 0);
    set_position(c.fen);
    EXPECT_EQ(evaluate(), c.score) << c.fen;
    EXPECT_EQ(evaluate(), c.score) << c.fen << " again";
  }
}

// What one position left behind does not leak into the next: a crowded
// board, then a lone pawn (50, as counted above), then the same pawn with a
// rook on the seventh rank of an open file, whose file term comes from the
// structure kept for the pawn: 50 + 500 + 15 + 20.
TEST(Evaluate, NothingLeaksFromThePositionBefore) {
  set_position("4k3/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -");
  evaluate();
  set_position("4k3/8/8/8/8/8/4P3/4K3 w - -");
  EXPECT_EQ(evaluate(), 50);
  set_position("4k3/R7/8/8/8/8/4P3/4K3 w - -");
  EXPECT_EQ(evaluate(), 585);
}

namespace {

// Every position met while walking the legal-move tree `depth` plies deep.
void collect_positions(int depth, std::vector<std::string>* fens) {
  fens->push_back(fen_text());
  if (depth == 0) return;
  generate_moves();
  const int first = game.ply_first[game.search_ply], end = game.ply_first[game.search_ply + 1];
  for (int i = first; i < end; ++i) {
    if (!make_move(game.move_stack[i].move)) continue;
    collect_positions(depth - 1, fens);
    unmake_move();
  }
}

}  // namespace

// A position and its mirror image (colours swapped, ranks flipped, the other
// side to move) score the same, for every position of a few small trees.
TEST(Evaluate, MirroredPositionScoresTheSame) {
  const char* roots[] = {
      START_FEN,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ -",
      "4k3/1P6/8/3pP3/8/8/6p1/4K2R w K d6",
  };
  int positions = 0;
  for (const char* root : roots) {
    set_position(root);
    std::vector<std::string> fens;
    collect_positions(2, &fens);
    for (const std::string& fen : fens) {
      set_position(fen);
      const int score = evaluate();
      const std::string mirrored = mirrored_fen(fen);
      set_position(mirrored);
      EXPECT_EQ(evaluate(), score) << fen << " mirrored " << mirrored;
      ++positions;
    }
  }
  EXPECT_GT(positions, 300);
}

}  // namespace quor::test

// The middlegame king term: table value, the pawn shelter of the king's wing
// or the open files around a central king, scaled by the opponent's pieces.
#include <gtest/gtest.h>

#include "board/game_state.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

struct KingCase {
  const char* fen;
  int color;   // whose king is judged
  int square;  // where it stands
  int term;
};

// The opponent has all its pieces (3100) and its pawns at home unless the
// comment says otherwise.
const KingCase KING_CASES[] = {
    {START_FEN, WHITE, E1, 0},  // table 0; d-, e- and f-files hold pawns
    // g1 (table 40) behind f2, g2, h2.
    {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - -", WHITE, G1, 40},
    // The g-pawn on g3: moved one square, -10.
    {"rnbqkbnr/pppppppp/8/8/8/6P1/5P1P/6K1 w - -", WHITE, G1, 30},
    // No f-pawn: -25, counted half (truncated to -12).
    {"rnbqkbnr/pppppppp/8/8/8/8/6PP/6K1 w - -", WHITE, G1, 28},
    // No h-pawn (-25); of g2 and g3 only the rearmost counts.
    {"rnbqkbnr/pppppppp/8/8/8/6P1/5PP1/6K1 w - -", WHITE, G1, 15},
    // Enemy pawns close: h5 costs 0, g4 -5, f3 -10 halved to -5.
    {"rnbqkbnr/ppppp3/8/7p/6p1/5p2/5PPP/6K1 w - -", WHITE, G1, 30},
    // Only g2, Black without f- and h-pawns: h -40, f -40 halved, table 40.
    {"rnbqkbnr/ppppp1p1/8/8/8/8/6P1/6K1 w - -", WHITE, G1, -20},
    // The same against 1600 of pieces: -20 * 1600 / 3100 truncates to -10.
    {"rn2k1nr/ppppp1p1/8/8/8/8/6P1/6K1 w - -", WHITE, G1, -10},
    // Full shelter against 1600: 40 * 1600 / 3100 = 20.
    {"rn2k1nr/pppppppp/8/8/8/8/5PPP/6K1 w - -", WHITE, G1, 20},
    // Queen's wing: a1 behind a2, b2; the pawnless c-file -25 halved to -12.
    {"rnbqkbnr/pppppppp/8/8/8/8/PP6/K7 w - -", WHITE, A1, -12},
    // c1 and b1 behind a2, b2, c2 keep their table values 40 and 20.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPP5/2K5 w - -", WHITE, C1, 40},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPP5/1K6 w - -", WHITE, B1, 20},
    // A central king pays 10 per file without any pawn: only the d-file.
    {"rnbqkbnr/ppp1pppp/8/8/8/8/8/4K3 w - -", WHITE, E1, -10},
    // Black king g8 behind f7, g7, h7 against White's pieces without pawns:
    // table 40, h and g -15 each, f -15 halved to -7.
    {"6k1/5ppp/8/8/8/8/8/RNBQKBNR b - -", BLACK, G8, 3},
    {"6k1/5ppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - -", BLACK, G8, 40},
};

}  // namespace

TEST(KingSafety, HandCountedTerms) {
  for (const KingCase& c : KING_CASES) {
    set_position(c.fen);
    EXPECT_EQ(middlegame_king_term(c.color, c.square), c.term) << c.fen;
  }
}

// The Black king's term is the mirror image of the White king's.
TEST(KingSafety, MirroredPositionsGiveTheSameTerm) {
  for (const KingCase& c : KING_CASES) {
    set_position(mirrored_fen(c.fen));
    EXPECT_EQ(middlegame_king_term(c.color ^ 1, MIRROR_SQUARE[c.square]), c.term) << mirrored_fen(c.fen);
  }
}

// Promoted pieces can lift the opponent's material above 3100; the scaling
// then enlarges the term in proportion (40 * 3500 / 3100 = 45, and
// 40 * 4100 / 3100 = 52).
TEST(KingSafety, MoreThanAFullSetOfPiecesEnlargesTheTerm) {
  set_position("qnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - -");  // a queen for a rook: 3500
  EXPECT_EQ(middlegame_king_term(WHITE, G1), 45);
  set_position("qqbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - -");  // and one for a knight: 4100
  EXPECT_EQ(middlegame_king_term(WHITE, G1), 52);
}

}  // namespace quor::test

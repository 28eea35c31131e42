// Attack detection and the check test.
#include "board/attack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/game_state.h"
#include "board/tables.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// Whether a lone piece on `from` attacks `target` on an empty board, by file
// and rank distance alone.
bool attacks_on_empty_board(int piece, int color, int from, int target) {
  const int df = target % 8 - from % 8;
  const int dr = (8 - target / 8) - (8 - from / 8);  // towards rank 8 is positive
  if (df == 0 && dr == 0) return false;
  const int adf = std::abs(df), adr = std::abs(dr);
  switch (piece) {
    case PAWN: return adf == 1 && dr == (color == WHITE ? 1 : -1);
    case KNIGHT: return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
    case BISHOP: return adf == adr;
    case ROOK: return df == 0 || dr == 0;
    case QUEEN: return adf == adr || df == 0 || dr == 0;
    default: return adf <= 1 && adr <= 1;
  }
}

// A FEN placement with one piece on `sq`.
std::string lone_piece_fen(char letter, int sq) {
  std::string fen;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (int column = 0; column < 8; ++column) {
      if (8 * row + column == sq) {
        if (empty) fen += char('0' + empty), empty = 0;
        fen += letter;
      } else {
        ++empty;
      }
    }
    if (empty) fen += char('0' + empty);
    if (row < 7) fen += '/';
  }
  return fen + " w - -";
}

}  // namespace

// Every piece of both colours on every square of an empty board attacks
// exactly the squares its moves reach, and never across an edge.
TEST(Attack, LonePieceAttacksWhatItsMovesReach) {
  for (int color = WHITE; color <= BLACK; ++color)
    for (int piece = PAWN; piece <= KING; ++piece)
      for (int from = 0; from < 64; ++from) {
        const char letter = char(PIECE_LETTERS[piece] + (color == BLACK ? 32 : 0));
        set_position(lone_piece_fen(letter, from));
        for (int target = 0; target < 64; ++target) {
          EXPECT_EQ(square_attacked(target, color), attacks_on_empty_board(piece, color, from, target))
              << letter << " on " << square_names[from] << " -> " << square_names[target];
          EXPECT_EQ(square_attacked(target, color ^ 1), 0);
        }
      }
}

TEST(Attack, BlockingAndContact) {
  struct Case {
    const char* fen;
    const char* target;
    int side;
    int attacked;
  };
  const Case cases[] = {
      // A pawn attacks diagonally forwards, never straight ahead or backwards.
      {"8/8/8/8/8/4P3/8/8 w - -", "d4", WHITE, 1},
      {"8/8/8/8/8/4P3/8/8 w - -", "e4", WHITE, 0},
      {"8/8/8/8/8/4P3/8/8 w - -", "d2", WHITE, 0},
      {"8/8/4p3/8/8/8/8/8 w - -", "f5", BLACK, 1},
      {"8/8/4p3/8/8/8/8/8 w - -", "e5", BLACK, 0},
      {"8/8/4p3/8/8/8/8/8 w - -", "f7", BLACK, 0},
      // A pawn that does not attack the target blocks the line behind it.
      {"8/8/2B5/8/8/8/8/8 w - -", "e4", WHITE, 1},
      {"8/8/2B5/3P4/8/8/8/8 w - -", "e4", WHITE, 0},
      {"8/8/8/8/3p4/2b5/8/8 w - -", "e5", BLACK, 0},
      {"8/8/8/8/8/8/8/B5p1 w - -", "h8", WHITE, 1},
      {"8/8/8/8/8/8/1p6/B7 w - -", "h8", WHITE, 0},
      // The same for a king two squares away, and for any piece on a file.
      {"8/8/8/8/8/8/8/4K3 w - -", "e3", WHITE, 0},
      {"8/8/8/8/8/4K3/8/4R3 w - -", "e5", WHITE, 0},
      {"4R3/8/8/8/8/4k3/8/8 w - -", "e1", WHITE, 0},
      {"4r3/8/8/4N3/8/8/8/8 w - -", "e1", BLACK, 0},
      {"4r3/8/8/4n3/8/8/8/8 w - -", "e1", BLACK, 0},
      {"4r3/8/8/8/8/8/8/8 w - -", "e1", BLACK, 1},
      {"8/8/8/8/R2p3q/8/8/8 w - -", "h4", WHITE, 0},
      {"8/8/8/8/R2p3q/8/8/8 w - -", "a4", BLACK, 0},
      {"8/8/8/8/R2p3q/8/8/8 w - -", "d4", BLACK, 1},
      // Queens along diagonals and lines, up to the first piece.
      {"8/8/8/8/8/2n5/8/Q7 w - -", "d4", WHITE, 0},
      {"8/8/8/8/8/2n5/8/Q7 w - -", "c3", WHITE, 1},
      {"7q/8/8/8/8/8/8/8 w - -", "a1", BLACK, 1},
      // A knight jumps over a ring of pieces.
      {"8/8/8/2ppp3/2pNp3/2ppp3/8/8 w - -", "e6", WHITE, 1},
      {"8/8/8/2ppp3/2pNp3/2ppp3/8/8 w - -", "b3", WHITE, 1},
      {"8/8/8/2PPP3/2PnP3/2PPP3/8/8 w - -", "f5", BLACK, 1},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    const int target = (c.target[0] - 'a') + 8 * ('8' - c.target[1]);
    EXPECT_EQ(square_attacked(target, c.side), c.attacked)
        << c.fen << " " << c.target << " by " << (c.side == WHITE ? "White" : "Black");
  }
}

// What stands on the target square itself does not matter.
TEST(Attack, ContentOfTheTargetDoesNotMatter) {
  const char* placements[] = {"8/8/8/8/8/8/8/R7", "8/8/8/8/8/8/8/R6k", "8/8/8/8/8/8/8/R6N",
                              "8/8/8/8/8/8/8/R6P"};
  for (const char* placement : placements) {
    set_position(std::string(placement) + " w - -");
    EXPECT_EQ(square_attacked(63, WHITE), 1) << placement;
    EXPECT_EQ(square_attacked(63, BLACK), 0) << placement;
  }
}

TEST(Attack, SideInCheck) {
  struct Case {
    const char* fen;
    int side;
    int in_check;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", WHITE, 0},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", WHITE, 1},
      {"4k3/8/8/8/8/8/3p4/4K3 w - -", WHITE, 1},
      {"4k3/8/8/8/8/8/4p3/4K3 w - -", WHITE, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - -", BLACK, 0},
      // No king at all counts as check.
      {"8/8/8/8/8/8/8/4K3 w - -", BLACK, 1},
      {"8/8/8/8/8/8/8/4K3 w - -", WHITE, 0},
      // With two kings only the first from a8 counts: here a8, then h1.
      {"K7/8/8/8/8/8/7r/7K w - -", WHITE, 0},
      {"Kr6/8/8/8/8/8/8/7K w - -", WHITE, 1},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    EXPECT_EQ(side_in_check(c.side), c.in_check) << c.fen << " side " << c.side;
  }
}

}  // namespace quor::test

// The static exchange evaluation: the material a capture wins or loses once
// both sides have traded on the target square with everything that attacks
// it. Used by edition 3 only, but the function is the same in every build.
#include "search/see.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "board/game_state.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// FEN text of the pieces listed as "Nf4 pd5 ..." (upper case White, lower
// case Black), with the kings on h2 and h7 unless the list places a king.
// `mirrored` swaps the colours and flips the ranks.
std::string fen_of(const std::string& pieces, bool mirrored) {
  char board[64];
  for (char& c : board) c = '.';
  bool white_king = false, black_king = false;
  std::istringstream in(pieces);
  std::string item;
  while (in >> item) {
    const int sq = square_of(item.substr(1));
    if (item[0] == 'K') white_king = true;
    if (item[0] == 'k') black_king = true;
    board[sq] = item[0];
  }
  if (!white_king) board[square_of("h2")] = 'K';
  if (!black_king) board[square_of("h7")] = 'k';
  std::string fen;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (int col = 0; col < 8; ++col) {
      char c = board[8 * (mirrored ? 7 - row : row) + col];
      if (mirrored && c != '.')
        c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty), empty = 0;
      fen += c;
    }
    if (empty) fen += char('0' + empty);
    if (row != 7) fen += '/';
  }
  return fen + (mirrored ? " b - -" : " w - -");
}

struct ExchangeCase {
  const char* pieces;
  const char* origin;
  const char* target;
  int value;
};

// White captures; the exchange counts pawn 90, knight and bishop 300, rook
// 500, queen 900, and a king that recaptures puts 10000 at stake.
const ExchangeCase CASES[] = {
    // Not examined: the victim is worth at least the attacker minus 50,
    // including every capture by the king (worth 0 here), even one onto a
    // defended square.
    {"Pe4 nd5", "e4", "d5", 0},
    {"Nf4 bd5 pe6", "f4", "d5", 0},
    {"Bc4 nd5 pe6", "c4", "d5", 0},
    {"Rd1 rd5 pe6", "d1", "d5", 0},
    {"Kd4 pd5 pe6", "d4", "d5", 0},
    // Undefended victims.
    {"Nf4 pd5", "f4", "d5", 90},
    {"Rd1 bd5", "d1", "d5", 300},
    // Defended by a pawn: 90 - 300, and 500 - 900.
    {"Nf4 pd5 pe6", "f4", "d5", -210},
    {"Qd1 rd5 pe6", "d1", "d5", -400},
    // Rxb, Nxr, Pxn: 300 - 500 + 300.
    {"Rd1 bd5 nf6 Pe4", "d1", "d5", 100},
    // The rook behind the capturing rook joins once the front one is lifted.
    {"Rd2 nd5 rd8 Rd1", "d2", "d5", 300},
    // Rxn, pxR, Bxp, and the queen on b3 revealed behind the bishop; the
    // early stop after the bishop's capture leaves 300 - 500 = -200.
    {"Rd1 nd5 pe6 rd8 Bc4 Qb3", "d1", "d5", -200},
    // A bishop on a8 behind a knight of either colour on b7 does not see d5:
    // Rxb, Nxr and nothing more.
    {"Rd1 bd5 nf6 Ba8 Nb7", "d1", "d5", -200},
    {"Rd1 bd5 nf6 Ba8 nb7", "d1", "d5", -200},
    // En passant onto d6 and a promotion by advance: the empty target is a
    // victim worth 0, so a pawn that can be taken there loses 90.
    {"Pe5 pd5 nb5", "e5", "d6", -90},
    {"Pe5 pd5", "e5", "d6", 0},
    {"Pa7 nb6", "a7", "a8", -90},
    {"Pa7", "a7", "a8", 0},
    // The king recaptures safely when nothing else attacks the square...
    {"Rd1 nd5 ke6", "d1", "d5", -200},
    // ...but not onto a square the bishop still attacks: the knight is won.
    {"Rd1 nd5 ke6 Bb3", "d1", "d5", 300},
    // The pawn recaptures before the king is risked: Rxn, pxR leaves
    // 300 - 500, and the bishop's recapture cannot turn that round.
    {"Rd1 nd5 ke6 pc6 Bb3", "d1", "d5", -200},
};

}  // namespace

TEST(StaticExchange, WhiteCaptures) {
  for (const ExchangeCase& c : CASES) {
    const std::string fen = fen_of(c.pieces, false);
    set_position(fen);
    const PositionSnapshot before = PositionSnapshot::take();
    EXPECT_EQ(static_exchange(WHITE, square_of(c.target), square_of(c.origin)), c.value) << fen;
    EXPECT_TRUE(PositionSnapshot::take() == before) << "board changed by " << fen;
  }
}

TEST(StaticExchange, MirroredBlackCaptures) {
  for (const ExchangeCase& c : CASES) {
    const std::string fen = fen_of(c.pieces, true);
    set_position(fen);
    const PositionSnapshot before = PositionSnapshot::take();
    EXPECT_EQ(static_exchange(BLACK, square_of(c.target) ^ 56, square_of(c.origin) ^ 56), c.value) << fen;
    EXPECT_TRUE(PositionSnapshot::take() == before) << "board changed by " << fen;
  }
}

}  // namespace quor::test

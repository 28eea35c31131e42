#include "board/attack.h"

#include <initializer_list>

#include "board/game_state.h"
#include "board/tables.h"

namespace quor {

namespace {

bool is_piece(Square sq, int side, int piece) {
  return game.sq_color[sq] == side && game.sq_piece[sq] == piece;
}

// Walks from `first` (already on the board) along `offset` to the first
// occupied square and says whether a `slider` or a queen of `side` stands there.
bool slider_on_line(Square first, int offset, int side, int slider) {
  for (Square sq = first; sq != -1; sq = step_square(sq, offset)) {
    if (game.sq_color[sq] == VACANT) continue;
    return game.sq_color[sq] == side && (game.sq_piece[sq] == slider || game.sq_piece[sq] == QUEEN);
  }
  return false;
}

}  // namespace

int square_attacked(Square square, int side) {
  // Diagonals: king and pawn contacts on the first step, then bishops and queens.
  // White pawns capture upwards, so they attack from the two squares below
  // (+9, +11); Black pawns from the two squares above (-11, -9).
  for (int offset : {-11, -9, 9, 11}) {
    const Square near = step_square(square, offset);
    if (near == -1) continue;
    if (is_piece(near, side, KING)) return 1;
    if (is_piece(near, side, PAWN) && (side == WHITE) == (offset > 0)) return 1;
    if (slider_on_line(near, offset, side, BISHOP)) return 1;
  }
  for (int offset : move_offsets[KNIGHT]) {
    const Square sq = step_square(square, offset);
    if (sq != -1 && is_piece(sq, side, KNIGHT)) return 1;
  }
  for (int offset : {-10, -1, 1, 10}) {
    const Square near = step_square(square, offset);
    if (near == -1) continue;
    if (is_piece(near, side, KING)) return 1;
    if (slider_on_line(near, offset, side, ROOK)) return 1;
  }
  return 0;
}

Square find_king(int side) {
  for (Square sq = 0; sq < 64; ++sq)
    if (is_piece(sq, side, KING)) return sq;
  return NO_SQUARE;
}

int side_in_check(int side) {
  const Square king = find_king(side);
  return king == NO_SQUARE ? 1 : square_attacked(king, side ^ 1);
}

}  // namespace quor

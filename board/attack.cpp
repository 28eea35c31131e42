#include "board/attack.h"

#include "board/bitboard.h"
#include "board/game_state.h"

namespace quor {

namespace {

// Whether the first piece in one of `directions` from `square` is one of
// `sliders`. Only directions whose whole ray holds a slider are walked.
bool slider_attacks(Square square, const int (&directions)[4], Bitboard sliders, Bitboard occupied) {
  for (int direction : directions)
    if (RAYS[direction][square] & sliders)
      if (ray_reach(direction, square, occupied) & sliders) return true;
  return false;
}

// Whether a piece of `side`, whose pieces by kind are `own`, attacks the
// square on a board whose pieces by colour are `colors`.
inline bool attacked_by(Square square, int side, const Bitboard* own, const Bitboard* colors) {
  // A pawn of `side` attacks the square when a pawn of the other colour
  // standing on the square would attack the pawn's square.
  if ((KNIGHT_STEPS[square] & own[KNIGHT]) || (KING_STEPS[square] & own[KING]) ||
      (PAWN_ATTACKS[side ^ 1][square] & own[PAWN]))
    return true;
  const Bitboard occupied = colors[WHITE] | colors[BLACK];
  const Bitboard diagonal = own[BISHOP] | own[QUEEN], straight = own[ROOK] | own[QUEEN];
  if ((BISHOP_LINES[square] & diagonal) && slider_attacks(square, BISHOP_DIRECTIONS, diagonal, occupied))
    return true;
  if ((ROOK_LINES[square] & straight) && slider_attacks(square, ROOK_DIRECTIONS, straight, occupied))
    return true;
  return false;
}

}  // namespace

bool square_attacked(Square square, int side) {
  return attacked_by(square, side, game.piece_bb[side], game.color_bb);
}

bool square_attacked_on(Square square, int side, const Bitboard own[6], const Bitboard colors[2]) {
  return attacked_by(square, side, own, colors);
}

Square find_king(int side) {
  const Bitboard kings = game.piece_bb[side][KING];
  return kings ? first_square(kings) : NO_SQUARE;
}

bool side_in_check(int side) {
  const Square king = find_king(side);
  return king == NO_SQUARE ? true : square_attacked(king, side ^ 1);
}

}  // namespace quor

// Static evaluation: material, piece-square tables, pawn structure, rook
// files and the king's placement, in units in which a pawn is worth 90, from
// the point of view of the side to move.
#pragma once

#include "board/types.h"

namespace quor {

constexpr int PENALTY_DOUBLED = 10;
constexpr int PENALTY_ISOLATED = 20;
constexpr int PENALTY_BACKWARD = 8;
constexpr int BONUS_PASSED_PER_ROW = 20;
constexpr int BONUS_ROOK_HALF_OPEN = 10;
constexpr int BONUS_ROOK_OPEN = 15;
constexpr int BONUS_ROOK_SEVENTH = 20;
constexpr int ENDGAME_MATERIAL_LIMIT = 1200;  // at or below: the king heads for the centre

constexpr int FULL_PIECE_MATERIAL = 3100;  // one side's pieces in the start position
constexpr int KING_OPEN_FILE_PENALTY = 10;

// The largest static score either way; beyond it lie the search's mate
// scores. A board crowded with queens (set-up text can describe one) counts
// more material than that, and unbounded its score would reach the edge of
// the search's window, where no move can raise alpha.
constexpr int STATIC_SCORE_LIMIT = 9000;

// Score of the position for to_move, at most STATIC_SCORE_LIMIT either way.
// Writes nothing but, for pawns not met before, the store of pawn
// structures (pawn_structure.h) and the scratch rear_pawn_row it is
// computed from.
int evaluate();

// Term of one pawn (table value and structure, no material); valid while
// rear_pawn_row holds the rows of the pawns it is computed for (the pawn
// structure's computation fills it). For WHITE and BLACK.
template <int Color>
int eval_pawn(int square);

// The middlegame term of a king of `color` on `square` in the position on
// the board, as evaluate() counts it: table value plus the shelter or the
// open centre files kept with the pawn structure, scaled by the opponent's
// non-pawn material (full weight at 3100).
int middlegame_king_term(int color, int square);

// Shelter of one file (rear_pawn_row entry i, 1 = a-file .. 8 = h-file) for
// a king of `Color` on that wing: 0 (pawn unmoved, enemy pawn far) down to
// -40.
template <int Color>
int shelter_file(int i);

// The part of the middlegame king term that the pawns decide, for a king on
// a file (0 = a-file): the wing's shelter, or the open files around a
// central king. Reads rear_pawn_row only.
template <int Color>
int king_surroundings(int king_file);

// A row (0 = the eighth rank .. 7 = the first) as `Color` sees it: White's
// rows as they are, Black's turned over, so that 6 is the pawns' home row
// and 0 the far one for either side. rear_pawn_row's "no pawn on the file"
// is 0 for White and 7 for Black, which turns over into 0 for both.
template <int Color>
constexpr int own_row(int row) {
  return Color == WHITE ? row : 7 - row;
}

// The middlegame king term from its parts: (table value + surroundings),
// scaled by the opponent's pieces, full weight at 3100, truncated.
inline int scaled_king_term(int table_value, int surroundings, int opponent_pieces) {
  return (table_value + surroundings) * opponent_pieces / FULL_PIECE_MATERIAL;
}

}  // namespace quor

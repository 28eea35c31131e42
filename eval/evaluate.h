// Static evaluation: material, piece-square tables, pawn structure, rook
// files and the king's placement, in units in which a pawn is worth 90, from
// the point of view of the side to move.
#pragma once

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
// Rewrites the evaluation scratch (rear_pawn_row, material_pieces,
// material_pawns) and nothing else.
int evaluate();

// Term of one pawn (table value and structure, no material); valid once the
// first pass of the current evaluate() has filled rear_pawn_row.
int eval_white_pawn(int square);
int eval_black_pawn(int square);

// Middlegame king term: table value plus shelter or open centre files,
// scaled by the opponent's non-pawn material (full weight at 3100).
int eval_white_king(int square);
int eval_black_king(int square);

// Shelter of one file (rear_pawn_row entry i, 1 = a-file .. 8 = h-file) for
// a king on that wing: 0 (pawn unmoved, enemy pawn far) down to -40.
int white_shelter_file(int i);
int black_shelter_file(int i);

}  // namespace quor

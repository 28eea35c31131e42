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
// material_pawns) and, for pawns not met before, the store of pawn
// structures (pawn_structure.h); nothing else.
int evaluate();

// Term of one pawn (table value and structure, no material); valid once
// rear_pawn_row is filled for the position (evaluate() fills it).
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

// The part of the middlegame king term that the pawns decide, for a king on
// a file (0 = a-file): the wing's shelter, or the open files around a
// central king. Reads rear_pawn_row only.
int white_king_surroundings(int king_file);
int black_king_surroundings(int king_file);

// The middlegame king term from its parts: (table value + surroundings),
// scaled by the opponent's pieces, full weight at 3100, truncated.
inline int scaled_king_term(int table_value, int surroundings, int opponent_pieces) {
  return (table_value + surroundings) * opponent_pieces / FULL_PIECE_MATERIAL;
}

}  // namespace quor

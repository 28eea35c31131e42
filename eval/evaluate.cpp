#include "eval/evaluate.h"

#include <algorithm>

#include "board/bitboard.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "eval/pawn_structure.h"
#include "eval/pst.h"

namespace quor {

namespace {

// Rooks: a file without an own pawn, more when no pawn of either colour
// stands on it (kept with the pawn structure, by file); the opponent's
// second rank.
template <int Color>
inline int rook_terms(Bitboard rooks, const PawnStructure& pawns) {
  constexpr int seventh_row = Color == WHITE ? 1 : 6;
  const std::int8_t* file_bonus = pawns.rook_file_bonus[Color];
  int sum = 0;
  while (rooks) {
    const Square sq = pop_first_square(rooks);
    sum += file_bonus[column_of(sq)];
    if (row_of(sq) == seventh_row) sum += BONUS_ROOK_SEVENTH;
  }
  return sum;
}

// The middlegame term of one king, whose pawn part comes with the pawn
// structure.
inline int king_in_middlegame(int color, Square sq, int opponent_pieces, const PawnStructure& pawns) {
  const int flip = color == WHITE ? 0 : 56;
  return scaled_king_term(PST_KING[sq ^ flip],
                          pawns.king_surroundings[color][KING_ZONE_OF_FILE[column_of(sq)]], opponent_pieces);
}

// Kings (only set-up text gives a side more than one): the endgame table
// while the opponent's pieces are worth 1200 or less, else the middlegame
// term.
template <int Color>
inline int king_terms(Bitboard kings, const PawnStructure& pawns) {
  constexpr int flip = Color == WHITE ? 0 : 56;
  const int opponent_pieces = game.piece_material[Color ^ 1];
  int sum = 0;
  while (kings) {
    const Square sq = pop_first_square(kings);
    sum += opponent_pieces <= ENDGAME_MATERIAL_LIMIT ? PST_KING_ENDGAME[sq ^ flip]
                                                     : king_in_middlegame(Color, sq, opponent_pieces, pawns);
  }
  return sum;
}

// Material and the knights' and bishops' tables come as the board keeps
// them while pieces come and go; the queen has no table.
template <int Color>
inline int side_score(const PawnStructure& pawns) {
  const Bitboard* pieces = game.piece_bb[Color];
  return game.piece_material[Color] + game.pawn_material[Color] + game.minor_table_sum[Color] +
         pawns.pawn_terms[Color] + rook_terms<Color>(pieces[ROOK], pawns) +
         king_terms<Color>(pieces[KING], pawns);
}

}  // namespace

int evaluate() {
  // The pawns' terms, kept for each placement of the pawns; then each
  // side's pieces.
  const PawnStructure& pawns = pawn_structure();
  const int white = side_score<WHITE>(pawns), black = side_score<BLACK>(pawns);
  return std::clamp(game.to_move == WHITE ? white - black : black - white, -STATIC_SCORE_LIMIT,
                    STATIC_SCORE_LIMIT);
}

int middlegame_king_term(int color, int square) {
  return king_in_middlegame(color, square, game.piece_material[color ^ 1], pawn_structure());
}

}  // namespace quor

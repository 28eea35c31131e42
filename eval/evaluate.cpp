#include "eval/evaluate.h"

#include <algorithm>

#include "board/bitboard.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "eval/pawn_structure.h"
#include "eval/pst.h"

namespace quor {

namespace {

// A piece-square table summed over a set of squares, as White reads it
// (`flip` 0) or as Black reads it (`flip` 56: the mirrored square).
int table_sum(const int* table, Bitboard squares, int flip) {
  int sum = 0;
  while (squares) sum += table[pop_first_square(squares) ^ flip];
  return sum;
}

// Rooks: a file without an own pawn, more when no pawn of either colour
// stands on it; the opponent's second rank.
int rook_terms(int color, Bitboard rooks) {
  const int* own = game.rear_pawn_row[color];
  const int* enemy = game.rear_pawn_row[color ^ 1];
  const int no_own_pawn = color == WHITE ? 0 : 7, no_enemy_pawn = 7 - no_own_pawn;
  const int seventh_row = color == WHITE ? 1 : 6;
  int sum = 0;
  while (rooks) {
    const Square sq = pop_first_square(rooks);
    const int file = column_of(sq) + 1;
    if (own[file] == no_own_pawn)
      sum += enemy[file] == no_enemy_pawn ? BONUS_ROOK_OPEN : BONUS_ROOK_HALF_OPEN;
    if (row_of(sq) == seventh_row) sum += BONUS_ROOK_SEVENTH;
  }
  return sum;
}

// Kings (only set-up text gives a side more than one): the endgame table
// while the opponent's pieces are worth 1200 or less, else the middlegame
// term, whose pawn part comes with the pawn structure.
int king_terms(int color, Bitboard kings, const PawnStructure& pawns) {
  const int flip = color == WHITE ? 0 : 56;
  const int opponent_pieces = game.material_pieces[color ^ 1];
  int sum = 0;
  while (kings) {
    const Square sq = pop_first_square(kings);
    if (opponent_pieces <= ENDGAME_MATERIAL_LIMIT)
      sum += pst_king_endgame[sq ^ flip];
    else
      sum +=
          scaled_king_term(pst_king[sq ^ flip],
                           pawns.king_surroundings[color][king_zone_of_file[column_of(sq)]], opponent_pieces);
  }
  return sum;
}

int side_score(int color, const PawnStructure& pawns) {
  const Bitboard* pieces = game.piece_bb[color];
  const int flip = color == WHITE ? 0 : 56;
  return game.material_pieces[color] + game.material_pawns[color] + pawns.pawn_terms[color] +
         table_sum(pst_knight, pieces[KNIGHT], flip) + table_sum(pst_bishop, pieces[BISHOP], flip) +
         rook_terms(color, pieces[ROOK]) + king_terms(color, pieces[KING], pawns);
}

}  // namespace

int evaluate() {
  // Step 1. Material, as the board counts it while pieces come and go.
  for (int color = WHITE; color <= BLACK; ++color) {
    game.material_pieces[color] = game.piece_material[color];
    game.material_pawns[color] = game.pawn_material[color];
  }
  // Step 2. The pawns' terms, kept for each placement of the pawns; this
  // also fills rear_pawn_row for the rooks.
  const PawnStructure& pawns = pawn_structure();
  // Step 3. Each side's pieces; the queen has no table.
  const int white = side_score(WHITE, pawns), black = side_score(BLACK, pawns);
  return std::clamp(game.to_move == WHITE ? white - black : black - white, -STATIC_SCORE_LIMIT,
                    STATIC_SCORE_LIMIT);
}

}  // namespace quor

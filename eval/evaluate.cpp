#include "eval/evaluate.h"

#include <algorithm>

#include "board/game_state.h"
#include "board/tables.h"
#include "eval/pst.h"

namespace quor {

namespace {

// First pass: material and, per file, the rearmost pawn of each colour
// (entry file + 1; entries 0 and 9 are empty border files).
void count_material_and_pawns() {
  for (int f = 0; f < 10; ++f) {
    game.rear_pawn_row[WHITE][f] = 0;
    game.rear_pawn_row[BLACK][f] = 7;
  }
  game.material_pieces[WHITE] = game.material_pieces[BLACK] = 0;
  game.material_pawns[WHITE] = game.material_pawns[BLACK] = 0;
  for (int sq = 0; sq < 64; ++sq) {
    const int color = game.sq_color[sq];
    if (color == VACANT) continue;
    const int piece = game.sq_piece[sq];
    if (piece != PAWN) {
      game.material_pieces[color] += material_value[piece];
      continue;
    }
    game.material_pawns[color] += material_value[PAWN];
    int& rear = game.rear_pawn_row[color][column_of(sq) + 1];
    if (color == WHITE ? row_of(sq) > rear : row_of(sq) < rear) rear = row_of(sq);
  }
}

int white_rook(int sq) {
  const int file = column_of(sq) + 1;
  int term = 0;
  if (game.rear_pawn_row[WHITE][file] == 0)
    term += game.rear_pawn_row[BLACK][file] == 7 ? BONUS_ROOK_OPEN : BONUS_ROOK_HALF_OPEN;
  if (row_of(sq) == 1) term += BONUS_ROOK_SEVENTH;
  return term;
}

int black_rook(int sq) {
  const int file = column_of(sq) + 1;
  int term = 0;
  if (game.rear_pawn_row[BLACK][file] == 7)
    term += game.rear_pawn_row[WHITE][file] == 0 ? BONUS_ROOK_OPEN : BONUS_ROOK_HALF_OPEN;
  if (row_of(sq) == 6) term += BONUS_ROOK_SEVENTH;
  return term;
}

int white_piece_term(int piece, int sq) {
  switch (piece) {
    case PAWN: return eval_white_pawn(sq);
    case KNIGHT: return pst_knight[sq];
    case BISHOP: return pst_bishop[sq];
    case ROOK: return white_rook(sq);
    case KING:
      return game.material_pieces[BLACK] <= ENDGAME_MATERIAL_LIMIT ? pst_king_endgame[sq]
                                                                   : eval_white_king(sq);
    default: return 0;  // the queen has no table
  }
}

int black_piece_term(int piece, int sq) {
  const int mirrored = mirror_square[sq];
  switch (piece) {
    case PAWN: return eval_black_pawn(sq);
    case KNIGHT: return pst_knight[mirrored];
    case BISHOP: return pst_bishop[mirrored];
    case ROOK: return black_rook(sq);
    case KING:
      return game.material_pieces[WHITE] <= ENDGAME_MATERIAL_LIMIT ? pst_king_endgame[mirrored]
                                                                   : eval_black_king(sq);
    default: return 0;
  }
}

}  // namespace

int evaluate() {
  count_material_and_pawns();
  int score[2];
  for (int color = WHITE; color <= BLACK; ++color)
    score[color] = game.material_pieces[color] + game.material_pawns[color];
  for (int sq = 0; sq < 64; ++sq) {
    const int color = game.sq_color[sq];
    if (color == WHITE)
      score[WHITE] += white_piece_term(game.sq_piece[sq], sq);
    else if (color == BLACK)
      score[BLACK] += black_piece_term(game.sq_piece[sq], sq);
  }
  return std::clamp(game.to_move == WHITE ? score[WHITE] - score[BLACK] : score[BLACK] - score[WHITE],
                    -STATIC_SCORE_LIMIT, STATIC_SCORE_LIMIT);
}

int eval_white_pawn(int sq) {
  const int f = column_of(sq), r = row_of(sq);
  const int* own = game.rear_pawn_row[WHITE];
  const int* enemy = game.rear_pawn_row[BLACK];
  int term = pst_pawn[sq];
  if (own[f + 1] > r) term -= PENALTY_DOUBLED;  // another White pawn behind this one
  if (own[f] == 0 && own[f + 2] == 0)
    term -= PENALTY_ISOLATED;
  else if (own[f] < r && own[f + 2] < r)
    term -= PENALTY_BACKWARD;  // behind the rearmost pawns of both neighbours
  if (enemy[f] >= r && enemy[f + 1] >= r && enemy[f + 2] >= r)
    term += (7 - r) * BONUS_PASSED_PER_ROW;  // no Black pawn in front on the three files
  return term;
}

int eval_black_pawn(int sq) {
  const int f = column_of(sq), r = row_of(sq);
  const int* own = game.rear_pawn_row[BLACK];
  const int* enemy = game.rear_pawn_row[WHITE];
  int term = pst_pawn[mirror_square[sq]];
  if (own[f + 1] < r) term -= PENALTY_DOUBLED;
  if (own[f] == 7 && own[f + 2] == 7)
    term -= PENALTY_ISOLATED;
  else if (own[f] > r && own[f + 2] > r)
    term -= PENALTY_BACKWARD;
  if (enemy[f] <= r && enemy[f + 1] <= r && enemy[f + 2] <= r) term += r * BONUS_PASSED_PER_ROW;
  return term;
}

}  // namespace quor

/*
 * Counts the bitboards, material and table sums from sq_color and sq_piece alone, so the result
 * owes nothing to the running values that placing, lifting and moving pieces adjust step by step;
 * a rebuild then overwrites those values with the fresh count.
 */
#include "board/internal/placement.h"

#include "board/hash.h"

namespace quor {

KeptState count_kept_state() {
  KeptState kept{};
  for (Square sq = 0; sq < 64; ++sq) {
    const int color = game.sq_color[sq], piece = game.sq_piece[sq];
    // Colour and piece index the arrays below, so a vacant square or an out-of-range code must be
    // skipped first.
    if ((color != WHITE && color != BLACK) || piece < PAWN || piece > KING) continue;
    kept.piece_bb[color][piece] |= square_bit(sq);
    kept.color_bb[color] |= square_bit(sq);
    (piece == PAWN ? kept.pawn_material : kept.piece_material)[color] += MATERIAL_VALUE[piece];
    kept.minor_table_sum[color] += MINOR_TABLE_VALUE[color][piece][sq];
  }
  return kept;
}

void rebuild_kept_state() {
  const KeptState kept = count_kept_state();
  for (int color = WHITE; color <= BLACK; ++color) {
    for (int piece = PAWN; piece <= KING; ++piece) game.piece_bb[color][piece] = kept.piece_bb[color][piece];
    game.color_bb[color] = kept.color_bb[color];
    game.piece_material[color] = kept.piece_material[color];
    game.pawn_material[color] = kept.pawn_material[color];
    game.minor_table_sum[color] = kept.minor_table_sum[color];
  }
  game.position_key = hash_of_position();
}

}  // namespace quor

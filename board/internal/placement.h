// Placing, lifting and moving pieces: the one place where the board arrays
// change during play, and with them the bitboards, material counts and
// knight and bishop table sums kept beside them. make_move and unmake_move call these (and keep position_key
// themselves); a set-up writes the arrays whole and counts everything afresh
// with rebuild_kept_state.
#pragma once

#include "board/bitboard.h"
#include "board/game_state.h"
#include "board/minor_piece_tables.h"
#include "board/tables.h"

namespace quor {

inline int& material_of(int color, int piece) {
  return piece == PAWN ? game.pawn_material[color] : game.piece_material[color];
}

// Puts a piece on an empty square.
inline void place_piece(Square sq, int color, int piece) {
  game.sq_color[sq] = color;
  game.sq_piece[sq] = piece;
  game.piece_bb[color][piece] |= square_bit(sq);
  game.color_bb[color] |= square_bit(sq);
  material_of(color, piece) += MATERIAL_VALUE[piece];
  game.minor_table_sum[color] += MINOR_TABLE_VALUE[color][piece][sq];
}

// Takes the piece off an occupied square.
inline void lift_piece(Square sq) {
  const int color = game.sq_color[sq], piece = game.sq_piece[sq];
  game.sq_color[sq] = game.sq_piece[sq] = VACANT;
  game.piece_bb[color][piece] &= ~square_bit(sq);
  game.color_bb[color] &= ~square_bit(sq);
  material_of(color, piece) -= MATERIAL_VALUE[piece];
  game.minor_table_sum[color] -= MINOR_TABLE_VALUE[color][piece][sq];
}

// Moves the piece on `from` to the empty square `to`; the material stays.
inline void move_piece(Square from, Square to) {
  const int color = game.sq_color[from], piece = game.sq_piece[from];
  game.sq_color[to] = color;
  game.sq_piece[to] = piece;
  game.sq_color[from] = game.sq_piece[from] = VACANT;
  const Bitboard both = square_bit(from) | square_bit(to);
  game.piece_bb[color][piece] ^= both;
  game.color_bb[color] ^= both;
  game.minor_table_sum[color] += MINOR_TABLE_VALUE[color][piece][to] - MINOR_TABLE_VALUE[color][piece][from];
}

// What the board keeps beside the arrays, as counted from the arrays.
struct KeptState {
  Bitboard piece_bb[2][6];
  Bitboard color_bb[2];
  int piece_material[2];
  int pawn_material[2];
  int minor_table_sum[2];
};
KeptState count_kept_state();

// After the arrays were written whole (set-up): the bitboards, the material
// and position_key counted afresh from them.
void rebuild_kept_state();

}  // namespace quor

/*
 * Passes the turn in two ways: a null move that edits the state in place and returns the old
 * values for its undo, and a lasting switch that rebuilds the position through setup_board.
 */
#include "board/side_swap.h"

#include "board/debug_check.h"
#include "board/fen.h"
#include "board/game_state.h"

namespace quor {

NullMoveUndo make_null_move() {
  const NullMoveUndo undo{game.ep_square, game.fifty_count, game.position_key};
  game.position_key ^= game.key_black_to_move;
  // Must come before ep_square is cleared: the old square picks the key to XOR out, and NO_SQUARE
  // (-1) is no valid index.
  if (game.ep_square != NO_SQUARE) game.position_key ^= game.key_ep_square[game.ep_square];
  game.ep_square = NO_SQUARE;
  game.fifty_count = 0;
  game.to_move ^= 1;
  game.waiting ^= 1;
  note_null_move(game.game_ply, true);
  QUOR_CHECK_POSITION();
  return undo;
}

void unmake_null_move(const NullMoveUndo& undo) {
  note_null_move(game.game_ply, false);
  game.ep_square = undo.ep_square;
  game.fifty_count = undo.fifty_count;
  game.position_key = undo.position_key;
  game.to_move ^= 1;
  game.waiting ^= 1;
  QUOR_CHECK_POSITION();
}

void set_side_to_move(int side) {
  if (side == game.to_move) return;
  int colors[64], pieces[64];
  for (int sq = 0; sq < 64; ++sq) {
    colors[sq] = game.sq_color[sq];
    pieces[sq] = game.sq_piece[sq];
  }
  // setup_board is not passed the rights, so they are carried across it.
  const int castle_rights = game.castle_rights;
  setup_board(colors, pieces, side);
  game.castle_rights = castle_rights;  // not part of the hash
}

}  // namespace quor

// The principal-variation triangle: row p of pv_table holds the best line
// found from ply p, in columns p .. pv_end[p] - 1.
#pragma once

#include "board/game_state.h"

namespace quor {

// A move has raised alpha at the current ply: it heads this ply's line,
// followed by the line found one ply deeper.
inline void store_pv_move(Move move) {
  const int ply = game.search_ply;
  game.pv_table[ply][ply] = move;
  for (int j = ply + 1; j < game.pv_end[ply + 1]; ++j) game.pv_table[ply][j] = game.pv_table[ply + 1][j];
  game.pv_end[ply] = game.pv_end[ply + 1];
}

}  // namespace quor

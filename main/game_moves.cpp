/*
 * Rebuilds the root move list after a game move, before the result is judged from that list.
 */
#include "main/game_moves.h"

#include "board/game_state.h"
#include "board/movegen.h"
#include "main/result.h"

namespace quor {

bool game_record_full() { return game.game_ply + 2 > GAME_RECORD_SIZE; }

void regenerate_root_list() {
  game.search_ply = 0;
  generate_moves();
}

void after_move_steps() {
  regenerate_root_list();
  report_result();
}

}  // namespace quor

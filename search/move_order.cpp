/*
 * Orders a ply's moves lazily: the PV move gets its bonus first, then each pick scans only the
 * remaining entries, so a cutoff spares sorting the rest.
 */
#include "search/move_order.h"

#include <utility>

#include "board/game_state.h"

namespace quor {

void pick_next_move(int i) {
  const ScoredMove* list = game.move_stack;
  const int end = game.ply_first[game.search_ply + 1];
  int best_score = -1;
  int best_index = i;
  // Without branches: which entry wins is hard to foresee, a select is not.
  for (int j = i; j < end; ++j) {
    const int score = list[j].score;
    const bool better = score > best_score;
    best_score = better ? score : best_score;
    best_index = better ? j : best_index;
  }
  std::swap(game.move_stack[i], game.move_stack[best_index]);
}

void promote_pv_move() {
  // Cleared first, so that when the line's move is not in the list, deeper nodes stop following
  // the line.
  game.on_pv_line = 0;
  const int end = game.ply_first[game.search_ply + 1];
  for (int j = game.ply_first[game.search_ply]; j < end; ++j) {
    if (game.move_stack[j].move == game.pv_table[0][game.search_ply]) {
      // A capture scored 900000 becomes 10900000, which also passes capture_search's edition 2
      // threshold.
      game.move_stack[j].score += PV_MOVE_BONUS;
      game.on_pv_line = 1;
      return;
    }
  }
}

}  // namespace quor

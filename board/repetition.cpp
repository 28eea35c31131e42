#include "board/repetition.h"

#include "board/game_state.h"

namespace quor {

int count_repetitions(int enough) {
  int count = 0;
  for (int i = game.game_ply - game.fifty_count; i < game.game_ply && count < enough; ++i)
    if (game.game_record[i].prev_hash == game.hash_key) ++count;
  return count;
}

}  // namespace quor

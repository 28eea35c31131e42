#include "board/repetition.h"

#include "board/game_state.h"

namespace quor {

int count_repetitions(int enough) {
  int count = 0;
  for (int i = game.game_ply - game.fifty_count; i < game.game_ply && count < enough; ++i)
    if (game.game_record[i].prev_hash == game.hash_key) ++count;
  return count;
}

int count_rule_repetitions(int enough) {
  int count = 0;
  for (int i = game.game_ply - game.fifty_count; i < game.game_ply && count < enough; ++i) {
    const UndoRecord& earlier = game.game_record[i];
    if (earlier.prev_hash == game.hash_key && earlier.prev_castle == game.castle_rights &&
        earlier.prev_ep == game.ep_square)
      ++count;
  }
  return count;
}

}  // namespace quor

#include "board/repetition.h"

#include "board/game_state.h"

namespace quor {

namespace {

// The record of the oldest position that can recur: the one after the last
// capture or pawn move, or the oldest record kept when a long game has
// forgotten that far back (board/game_record.h).
int oldest_candidate() {
  const int since_irreversible = game.game_ply - game.fifty_count;
  return since_irreversible > 0 ? since_irreversible : 0;
}

}  // namespace

int count_repetitions(int enough) {
  int count = 0;
  for (int i = oldest_candidate(); i < game.game_ply && count < enough; ++i)
    if (game.game_record[i].prev_hash == game.hash_key) ++count;
  return count;
}

int count_rule_repetitions(int enough) {
  int count = 0;
  for (int i = oldest_candidate(); i < game.game_ply && count < enough; ++i) {
    const UndoRecord& earlier = game.game_record[i];
    if (earlier.prev_hash == game.hash_key && earlier.prev_castle == game.castle_rights &&
        earlier.prev_ep == game.ep_square)
      ++count;
  }
  return count;
}

}  // namespace quor

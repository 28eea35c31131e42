#include "board/game_record.h"

#include <algorithm>

#include "board/debug_check.h"
#include "board/game_state.h"

namespace quor {

void forget_oldest_records() {
  // Every move of the game has its record: the record never overflowed.
  QUOR_EXPECT(game.game_ply >= 0 && game.game_ply <= GAME_RECORD_SIZE);
  if (game.game_ply < GAME_RECORD_SLIDE_AT) return;
  UndoRecord* const record = game.game_record;
  std::copy(record + GAME_RECORD_SLIDE_BY, record + game.game_ply, record);
  game.game_ply -= GAME_RECORD_SLIDE_BY;
  game.forgotten_plies += GAME_RECORD_SLIDE_BY;
}

bool record_is_game_from_start() { return game.set_up_at_start && game.forgotten_plies == 0; }

}  // namespace quor

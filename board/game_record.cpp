#include "board/game_record.h"

#include <algorithm>

#include "board/game_state.h"

namespace quor {

void forget_oldest_records() {
  if (game.game_ply < GAME_RECORD_SLIDE_AT) return;
  UndoRecord* const record = game.game_record;
  std::copy(record + GAME_RECORD_SLIDE_BY, record + game.game_ply, record);
  game.game_ply -= GAME_RECORD_SLIDE_BY;
  game.forgotten_plies += GAME_RECORD_SLIDE_BY;
}

}  // namespace quor

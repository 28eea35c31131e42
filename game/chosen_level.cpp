/*
 * Unless strength is limited by Elo, the skill level is scaled: 7 gives 700.
 */
#include "game/chosen_level.h"

#include "game/engine_options.h"
#include "search/level.h"

namespace quor {

int play_rung_hundredths() {
  if (engine_options.limit_strength) return rung_for_elo(engine_options.elo);
  return engine_options.skill_level * 100;
}

}  // namespace quor

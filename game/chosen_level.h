// The level the options ask for: Skill Level's rung, or the rung of UCI_Elo
// when UCI_LimitStrength is on.
#pragma once

namespace quor {

// The rung in hundredths (search/level.h).
int play_rung_hundredths();

}  // namespace quor

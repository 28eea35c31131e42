// Steps shared by the console and XBoard mode around a move made in the game.
#pragma once

#include "board/types.h"

namespace quor {

// The default limits: about 9.3 hours, so in practice the depth stops it.
constexpr int DEFAULT_TIME_BUDGET_MS = 33554432;
constexpr int DEFAULT_DEPTH_LIMIT = 4;

// A game move writes one record and the result report's legality probe one
// more; once that would pass the record's capacity, further moves are
// refused.
bool game_record_full();

// After a game move: back to ply 0, the root list of the new position, and
// the result line when the game has ended.
void after_move_steps();

// Rebuilds the root move list (ply 0).
void regenerate_root_list();

}  // namespace quor

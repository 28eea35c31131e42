// XBoard mode: the engine side of the XBoard protocol, one command a line.
#pragma once

#include <cstdint>

#include "game/handover.h"

namespace quor {

// Runs until "quit" or the end of input (END), or until a GUI that tries
// both protocols sends "uci" as its first command (TO_UCI).
Handover xboard_loop();

// The budget "time" sets: a twentieth of the remaining clock (given in
// centiseconds, divided first) plus the increment of "level", but never
// more than half the remaining clock; clamped to the int range.
int xboard_time_budget_ms(std::int64_t centiseconds_left, std::int64_t increment_ms);

// The time "st N" gives every move: N seconds less a twentieth of them (at
// least a tenth of a second), never below 0. XBoard's flag falls when the
// N seconds are up, so the move must be written and read before that: at
// exactly N seconds the first game of a "-st" match was lost on time.
int xboard_time_per_move_ms(std::int64_t seconds);

}  // namespace quor

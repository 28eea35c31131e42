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

}  // namespace quor

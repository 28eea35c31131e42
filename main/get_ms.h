// The engine's millisecond clock.
#pragma once

#include <cstdint>

namespace quor {

// A clock reading split as a calendar clock gives it: whole seconds and the
// millisecond part (0..999).
struct ClockReading {
  std::int64_t seconds;
  int millis;
};

// The source get_ms reads. The program reads a steady clock; tests may put
// in their own to see how the engine behaves on a clock without milliseconds.
using ClockSource = ClockReading (*)();
ClockReading steady_clock_reading();
void set_clock_source(ClockSource source);  // null restores the steady clock

// Milliseconds as seconds x 1000 + millisecond part, wrapping in 32 bits.
// Sets clock_has_ms once a reading shows a non-zero millisecond part.
int get_ms();

}  // namespace quor

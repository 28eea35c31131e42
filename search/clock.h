// The search's clock: the millisecond clock every timing reads, and the
// deadline that the searches poll every 1024 nodes.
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

// Milliseconds from `start_ms` to `now_ms` on the wrapping 32-bit clock.
inline int elapsed_ms(int start_ms, int now_ms) {
  return int(std::uint32_t(now_ms) - std::uint32_t(start_ms));
}

// Sets time_up once the clock has reached search_deadline_ms. The test
// compares the time elapsed since search_start_ms with the budget between
// start and deadline, so it stays right when the 32-bit clock wraps.
void check_clock();

// For fuzzing only: when non-zero, check_clock also stops a search once it
// has visited this many nodes. The programs never set it.
extern std::int64_t fuzz_node_limit;

}  // namespace quor

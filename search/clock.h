// The search's deadline. The searches poll it every 1024 nodes.
#pragma once

#include <cstdint>

namespace quor {

// Sets time_up once the clock has reached search_deadline_ms. The test
// compares the time elapsed since search_start_ms with the budget between
// start and deadline, so it stays right when the 32-bit clock wraps.
void check_clock();

// Milliseconds from `start_ms` to `now_ms` on the wrapping 32-bit clock.
inline int elapsed_ms(int start_ms, int now_ms) {
  return int(std::uint32_t(now_ms) - std::uint32_t(start_ms));
}

// For fuzzing only: when non-zero, check_clock also stops a search once it
// has visited this many nodes. The programs never set it.
extern std::int64_t fuzz_node_limit;

}  // namespace quor

/*
 * Turns a reading of a replaceable clock source into a 32-bit millisecond count.
 */
#include "main/get_ms.h"

#include <chrono>

#include "board/game_state.h"

namespace quor {

namespace {
ClockSource clock_source = steady_clock_reading;
}

ClockReading steady_clock_reading() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return ClockReading{ms / 1000, int(ms % 1000)};
}

void set_clock_source(ClockSource source) {
  clock_source = source ? source : steady_clock_reading;
}

int get_ms() {
  const ClockReading reading = clock_source();
  if (reading.millis != 0) game.clock_has_ms = 1;
  // Unsigned arithmetic wraps where int would overflow: 4294968 seconds and 0 ms give 4294968000 -
  // 4294967296 = 704.
  const std::uint32_t wrapped = std::uint32_t(reading.seconds) * 1000u + std::uint32_t(reading.millis);
  return int(wrapped);
}

}  // namespace quor

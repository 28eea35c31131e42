// Arbitrary bytes as the lines a UCI GUI sends. The console is told "uci"
// first, so every byte of the input reaches UCI mode: position lines with
// any FEN text and move list (illegal moves, long games that slide the
// record), "go" with any limits, "stop", "ponderhit", "isready" at any
// moment, options with any value, blank, over-long and NUL-holding lines.
// The sanitizers and the referee (fuzz_referee.h) judge what happens: the
// position the engine keeps is the one the lines set up, and every
// "bestmove" is a legal move there, "0000" only when there is none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_referee.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char PREFIX[] = "uci\n";
  std::vector<std::uint8_t> text(PREFIX, PREFIX + std::strlen(PREFIX));
  text.insert(text.end(), data, data + size);
  const quor::fuzz::RefereedInput refereed;
  quor::fuzz::run_program_on(text.data(), text.size());
  return 0;
}

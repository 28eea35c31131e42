// Arbitrary bytes as the lines an XBoard front end sends. The console is
// told "xboard" first, so every byte of the input reaches XBoard mode:
// commands with missing, huge or malformed numbers, "setboard" with any
// text, moves, blank and over-long lines, NUL bytes. The sanitizers and a
// referee (fuzz_referee.h) judge what happens: every move the engine sends
// must be legal, and no search may end silently while there is a move.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_referee.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char PREFIX[] = "xboard\n";
  std::vector<std::uint8_t> text(PREFIX, PREFIX + std::strlen(PREFIX));
  text.insert(text.end(), data, data + size);
  const quor::fuzz::RefereedInput refereed;
  quor::fuzz::run_program_on(text.data(), text.size());
  return 0;
}

// Arbitrary bytes as the console's standard input: every command word with
// any argument, moves, "sb" with FEN text of any shape, "xboard" and the
// XBoard commands after it, NUL bytes and tokens and lines of any length.
// The program runs from start-up to the end of input, as it would for a
// person; the sanitizers judge what happens on the way, and a referee the
// game (fuzz_referee.h): every move the engine prints must be legal, and no
// search may end without a move while there is one.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_referee.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quor::fuzz::RefereedInput refereed;
  quor::fuzz::run_program_on(data, size);
  return 0;
}

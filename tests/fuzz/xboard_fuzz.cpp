// Arbitrary bytes as the lines an XBoard front end sends. The console is
// told "xboard" first, so every byte of the input reaches XBoard mode:
// commands with missing, huge or malformed numbers, "setboard" with any
// text, moves, blank and over-long lines, NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "main/console.h"
#include "main/input.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quor::fuzz::init_once();
  quor::fuzz::reset_game();
  static const char kPrefix[] = "xboard\n";
  std::vector<std::uint8_t> text(kPrefix, kPrefix + std::strlen(kPrefix));
  text.insert(text.end(), data, data + size);
  std::vector<char> buffer;
  std::FILE* input = quor::fuzz::open_memory_stream(text.data(), text.size(), buffer);
  if (!input) return 0;
  quor::input_stream = input;
  quor::run_program();
  quor::input_stream = stdin;
  std::fclose(input);
  return 0;
}

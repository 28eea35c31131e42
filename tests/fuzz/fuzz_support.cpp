#include "tests/fuzz/fuzz_support.h"

#include <stdio.h>

#include <cstring>

#include "app/modes.h"
#include "board/game_state.h"
#include "book/book.h"
#include "game/engine_options.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "search/clock.h"

namespace quor::fuzz {

void init_once() {
  static const bool done = [] {
    if (!std::freopen("/dev/null", "w", stdout)) std::fprintf(stderr, "cannot silence stdout\n");
    fuzz_node_limit = FUZZ_NODE_LIMIT;
    return true;
  }();
  (void)done;
}

void reset_game() {
  book_close();
  std::memset(static_cast<void*>(&game), 0, sizeof game);
  // The options of an earlier input (lines, a level) would reach this one.
  reset_engine_options();
}

std::FILE* open_memory_stream(const std::uint8_t* data, std::size_t size, std::vector<char>& buffer) {
  buffer.assign(data, data + size);
  if (buffer.empty()) {
    // fmemopen needs a non-empty buffer; a zero-length read window over one
    // byte is an empty stream.
    buffer.push_back('\0');
    std::FILE* stream = ::fmemopen(buffer.data(), 1, "r");
    if (stream) std::fgetc(stream);
    return stream;
  }
  return ::fmemopen(buffer.data(), buffer.size(), "r");
}

void run_program_on(const std::uint8_t* data, std::size_t size) {
  init_once();
  reset_game();
  std::vector<char> buffer;
  std::FILE* input = open_memory_stream(data, size, buffer);
  if (!input) return;
  input_stream = input;
  run_program();
  wait_for_input_end();  // the input reader is done with the stream
  input_stream = stdin;
  std::fclose(input);
}

}  // namespace quor::fuzz

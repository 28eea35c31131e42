// Shared set-up of the fuzz targets: the engine's global state put back to
// what a fresh program has, output thrown away, searches kept small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace quor::fuzz {

// Nodes a fuzzed search may visit. The clock test looks every 1024 nodes, so
// a search stops at the first look at or past this count.
constexpr std::int64_t FUZZ_NODE_LIMIT = 3000;

// Once per process: standard output goes to /dev/null, the node cap is set.
void init_once();

// Zeroes the one game state, as at program start. Call before every input.
void reset_game();

// A read-only stream over a private copy of `data` (also for an empty
// input, which fmemopen itself refuses). The copy lives in `buffer` and must
// outlive the stream.
std::FILE* open_memory_stream(const std::uint8_t* data, std::size_t size, std::vector<char>& buffer);

// The whole program, from a fresh game state, with `data` as its standard
// input; standard input is put back afterwards.
void run_program_on(const std::uint8_t* data, std::size_t size);

}  // namespace quor::fuzz

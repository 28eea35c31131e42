// The web build's program: the same program as quor1..quor3, with its input
// coming from the page (web_input.h) and its output going, line by line,
// to the page through the worker's print function. "bench" as the first
// argument (Node.js) runs the benchmark and ends.
#include <cstring>

#include "app/modes.h"
#include "game/bench.h"
#include "input/input.h"
#include "web/engine/web_input.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "bench") == 0) return quor::run_benchmark_program();
  quor::input_stream = quor::web_input_stream();
  return quor::run_program();
}

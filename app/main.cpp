#include <cstring>

#include "app/modes.h"

// With no argument the program starts at its console; "bench" runs the
// benchmark and ends.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "bench") == 0) return quor::run_benchmark_program();
  return quor::run_program();
}

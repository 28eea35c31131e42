// The program: start-up and the console loop with its command table.
#pragma once

namespace quor {

// Runs the whole program on input_stream: banner, start-up, the console
// loop (and XBoard mode when asked). Returns the exit status, always 0.
int run_program();

// "quor3 bench" on the command line, as engine testing frameworks run it:
// the built-in benchmark alone, then the end. Returns the exit status, 0.
int run_benchmark_program();

}  // namespace quor

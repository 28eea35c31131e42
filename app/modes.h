// The protocol the program speaks: the console first, then XBoard or UCI
// mode when the console (or XBoard mode) hears "xboard" or "uci".
#pragma once

namespace quor {

// Runs the whole program on input_stream: banner, start-up, the console
// loop and the mode it hands over to. Returns the exit status, always 0.
int run_program();

// "quor3 bench" on the command line, as engine testing frameworks run it:
// the built-in benchmark alone, then the end. Returns the exit status, 0.
int run_benchmark_program();

}  // namespace quor

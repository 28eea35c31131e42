// The program: start-up and the console loop with its command table.
#pragma once

namespace quor {

// Runs the whole program on input_stream: banner, start-up, the console
// loop (and XBoard mode when asked). Returns the exit status, always 0.
int run_program();

}  // namespace quor

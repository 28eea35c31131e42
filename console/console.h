// The console: banner, start-up and the console loop with its command table.
#pragma once

#include "game/handover.h"

namespace quor {

// Prints the banner, sets up the start position and runs the console loop
// on input_stream until "quit", "bye" or the end of input (END), or until
// it hears "xboard" or "uci" (the mode to hand over to).
Handover console_loop();

}  // namespace quor

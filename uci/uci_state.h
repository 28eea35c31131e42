// The state of UCI mode that is no part of the game: what the mode knows of
// how the position came about. It lives here, in this one place, outside the
// game state; the options a GUI sets are the engine's (game/engine_options.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

struct UciState {
  bool from_start_position = true;    // set up with "startpos": the book may answer
  std::string position = "startpos";  // the last "position" arguments that applied
};

extern UciState uci;

// Writes one line (the line end added) in one call, then flushes: a line
// that another thread writes meanwhile cannot fall inside it.
void uci_write(const std::string& line);

}  // namespace quor

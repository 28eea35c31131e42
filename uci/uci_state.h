// The state of UCI mode that is no part of the game: the options a GUI set
// and what the mode knows of how the position came about. It lives here, in
// this one place, outside the game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

constexpr int DEFAULT_MOVE_OVERHEAD_MS = 30;
constexpr int MOVE_OVERHEAD_LIMIT_MS = 5000;

struct UciState {
  // Options.
  bool own_book = false;                            // "OwnBook": play book moves (GUIs bring their own)
  std::string book_path = "book.txt";               // "BookFile"
  int move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;  // "Move Overhead": kept back from the clock
  bool ponder = false;                              // "Ponder": the GUI may ponder (nothing to do)
  // The position.
  bool from_start_position = true;    // set up with "startpos": the book may answer
  std::string position = "startpos";  // the last "position" arguments that applied
};

extern UciState uci;

// Writes one line (the line end added) in one call, then flushes: a line
// that another thread writes meanwhile cannot fall inside it.
void uci_write(const std::string& line);

}  // namespace quor

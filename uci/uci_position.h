// UCI's "position": the start position or a FEN text, then the moves
// played from it.
#pragma once

#include <string>

namespace quor {

// Applies the arguments of a "position" command ("startpos" or "fen" and the
// FEN fields, then optionally "moves" and any number of moves). A command
// without a position that can be set up is refused: false with the fault
// named in `*fault`, and the position as before the command. A move that
// cannot be played ends the moves: the position is the one before it, and
// the move is named in `*refused` (a GUI that sent it still gets an answer
// for the side to move there).
bool apply_position(const std::string& arguments, std::string* fault, std::string* refused);

}  // namespace quor

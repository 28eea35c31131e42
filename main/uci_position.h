// UCI's "position": the start position or a FEN text, then the moves
// played from it.
#pragma once

#include <string>

namespace quor {

// Applies the arguments of a "position" command ("startpos" or "fen" and the
// FEN fields, then optionally "moves" and any number of moves), all or
// nothing: on a fault, false with the fault named in `*fault`, and the
// position as before the command.
bool apply_position(const std::string& arguments, std::string* fault);

}  // namespace quor

// The answer to a move typed at the console or sent in XBoard mode, in the
// words both share: "Error (unknown command): WORD" for text that is no
// move, "Illegal move." for a move the position does not allow.
#pragma once

namespace quor {

// Enters the move `text` (game API) and writes the answer when it is not
// played, naming `shown` in the error. True when the move was played.
bool enter_move_with_reply(const char* text, const char* shown);

}  // namespace quor

// Coordinate move text (e2e4, e7e8q) in both directions, matched against the
// root move list so that only generated moves can be entered.
#pragma once

#include "board/types.h"

namespace quor {

constexpr int NO_MOVE_INDEX = -1;  // well-formed text that names no root move
constexpr int BAD_MOVE_TEXT = -2;  // text that is no coordinate move

// True when the text begins as coordinate move text does: a file letter,
// a digit, a file letter and a digit. It reads nothing of the game, so any
// thread may ask.
bool has_move_text_form(const char* text);

// Index in move_stack of the root move the text names. A promotion is chosen
// by its piece letter (n, b, r; anything else a queen) among the matching
// entries, so the answer does not depend on the order of the root list.
int match_move_text(const char* text);

// The coordinate text of a move, in a static buffer that the next call
// overwrites.
const char* move_to_text(Move move);

}  // namespace quor

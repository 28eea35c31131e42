// Which positions can arise in a game of chess, as far as set-up text goes:
// the lenient FEN reader takes any text, and the front ends refuse what no
// game could reach before a position is set up from it.
#pragma once

#include <string>

#include "board/fen.h"

namespace quor {

// 1 when the parsed board has exactly one king of each colour, no pawn on
// the first or last rank, and the side not to move is not in check (its king
// could be taken).
bool position_is_possible(const ParsedPosition& pos);

// Why the parsed board is not possible, in a sentence for the user
// ("White has two kings", "a pawn on e8", "Black is in check with White to
// move"); "" when it is.
std::string position_fault(const ParsedPosition& pos);

// setup_position when the text describes a possible position; otherwise
// false, and the position, the game record and every counter stay exactly as
// they were.
bool setup_position_if_possible(const char* text);

}  // namespace quor

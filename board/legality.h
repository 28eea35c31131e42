// Which positions can arise in a game of chess, as far as set-up text goes:
// FEN text may describe boards no game reaches, and what a user gives is
// refused unless it has FEN's form and a game could reach its position.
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

// The position of FEN text from a user, a fresh game (setup_parsed_position),
// when the text has FEN's form (read_fen) and describes a possible
// position; otherwise false, and the position, the game record and every
// counter stay exactly as they were.
bool setup_position_if_possible(const char* text);

}  // namespace quor

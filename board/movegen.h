// Pseudo-legal move generation with ordering scores. Moves are appended to
// the list of ply search_ply in move_stack; legality (king left attacked,
// castling conditions) is decided by make_move.
#pragma once

#include "board/types.h"

namespace quor {

// Ordering score bases. A capture scores 10 x victim - attacker on top of its
// base, a promotion 10 x promoted piece; quiet moves score their history.
constexpr int CAPTURE_BASE = 2000000;
constexpr int PROMOTION_BASE = 2000000;
constexpr int LOSING_CAPTURE_BASE = 900000;  // edition 2's losing captures
// Edition 2: a capture is losing when the victim is worth less than the
// taker minus this margin (and a pawn defends it).
constexpr int LOSING_CAPTURE_MARGIN = 50;

// All pseudo-legal moves of the side to move, in generation order: pieces by
// origin square a8..h1, then castling, then en passant.
void generate_moves();

// Captures, promotions (also by advance) and en-passant captures only.
void generate_captures();

// Edition 2: a capture of a piece worth less than its taker minus 50 on a
// square that a pawn of the victim's colour defends.
bool losing_capture(int from, int to);
bool pawn_defends(int square);

}  // namespace quor

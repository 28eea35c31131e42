// Static exchange evaluation: whether a capture loses material once both
// sides have traded on the target square with everything that attacks it,
// without making any move. Used by edition 3's capture search.
#pragma once

#include "board/types.h"

namespace quor {

constexpr int XRAY_NONE = 0;      // knights and kings: nothing can hide behind them
constexpr int XRAY_DIAGONAL = 1;  // pawns, bishops, queens on a diagonal
constexpr int XRAY_LINE = 2;      // rooks, queens on a file or rank
constexpr int SEE_MARGIN = 50;

// A king chosen to recapture puts more at stake than any other piece, so a
// king never "wins" by stepping onto a square the other side still attacks.
constexpr int SEE_KING_VALUE = 10000;

// The material `side` gains (positive) or loses (negative) by capturing on
// `target` with the piece on `origin`; 0 for a capture not worth examining
// (the victim is worth at least the attacker minus 50). Reads the board and
// writes nothing of it.
int static_exchange(int side, int target, int origin);

// Appends every piece of `occupied` attacking `target` to its colour's
// attacker list, with `occupied` as the pieces that block lines: the board's
// pieces less the capturing piece. The lists must be empty.
void collect_attackers(int target, Bitboard occupied);

}  // namespace quor

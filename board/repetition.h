// The draw rules that look back over the game: repetitions of the position
// and the fifty-move rule.
#pragma once

namespace quor {

// The fifty-move rule: a hundred half-moves without a capture or pawn move.
constexpr int FIFTY_MOVE_LIMIT = 100;

// Earlier positions since the last capture or pawn move whose hash equals
// the current one (only these can repeat it: every capture and pawn move is
// irreversible). Counting stops once `enough` are found.
int count_repetitions(int enough);

}  // namespace quor

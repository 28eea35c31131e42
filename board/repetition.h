// The draw rules that look back over the game: repetitions of the position
// and the fifty-move rule.
#pragma once

namespace quor {

// The fifty-move rule: a hundred half-moves without a capture or pawn move.
constexpr int FIFTY_MOVE_LIMIT = 100;

// Earlier positions since the last capture or pawn move whose hash equals
// the current one (only these can repeat it: every capture and pawn move is
// irreversible), among the records the game still holds. Counting stops
// once `enough` are found.
int count_repetitions(int enough);

// The same count by the rules of chess, for the draw claim: an earlier
// position counts only when it also had the same castling rights and the
// same en-passant square (so the same en-passant capture, if any, was
// possible). The hash alone leaves castling rights out; the search's test
// above compares hashes alone and stays as it is.
int count_rule_repetitions(int enough);

}  // namespace quor

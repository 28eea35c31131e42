// A search score in the units the protocols show. The search counts a pawn
// as 90 and a side mated at ply p as p - MATE_SCORE; both protocols show
// hundredths of a pawn, and a mate as the moves it takes.
#pragma once

namespace quor {

// True for a score that is a mate, for either side.
bool is_mate_score(int score);

// The score in hundredths of a pawn: times 100 / 90, rounded to the
// nearest, halves away from 0. For a score that is no mate.
int score_in_centipawns(int score);

// The moves until the mate of a mate score: positive when the side to move
// mates, negative when it is being mated (0: mated already).
int mate_in_moves(int score);

// The score of an XBoard thinking line: centipawns, or for a mate in N
// moves 100000 + N, and -100000 - N for being mated in N.
int xboard_score(int score);

}  // namespace quor

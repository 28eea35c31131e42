// A search score in the units the protocols show. The search counts a pawn
// as 90 and a side mated at ply p as p - MATE_SCORE; UCI and XBoard both
// show hundredths of a pawn, and a mate as the moves it takes, each then in
// its own form (uci/uci_info.cpp, xboard/xboard_thinking.cpp).
#pragma once

namespace quor {

// The score in hundredths of a pawn: times 100 / 90, rounded to the
// nearest, halves away from 0. For a score that is no mate.
int score_in_centipawns(int score);

// The moves until the mate of a mate score (is_mate_score, search/search.h):
// positive when the side to move mates, negative when it is being mated
// (0: mated already).
int mate_in_moves(int score);

}  // namespace quor

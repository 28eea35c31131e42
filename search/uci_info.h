// The search's thinking in the UCI form: one "info" line per completed
// iteration, with the score as UCI counts it.
#pragma once

#include "board/types.h"

namespace quor {

// The score as UCI writes it, into `text`: "mate M" when the score is a mate
// (M in moves, negative when the side to move is being mated), otherwise
// "cp C" in hundredths of a pawn. The search counts a pawn as 90, so C is
// the score times 100 / 90, rounded to the nearest (halves away from 0).
void uci_score_text(int score, char* text, int size);

// "info depth D [multipv K] score ... nodes N nps X time T pv ..." for an
// iteration just completed (or one of its root lines, K > 0), written with
// one call so that it cannot mix with a line of another thread, then
// flushed.
void print_uci_line(int depth, int multipv, int score, const Move* moves, int length);

// "info nodes N nps X time T": how far the running search has got, for a
// GUI that shows progress between the iterations' lines.
void print_uci_progress();

}  // namespace quor

// The search's thinking in the UCI form: one "info" line per completed
// iteration, with the score as UCI counts it, and the progress in between.
#pragma once

#include <cstdint>

#include "search/report.h"

namespace quor {

// The score as UCI writes it, into `text`: "mate M" when the score is a mate
// (M in moves, negative when the side to move is being mated), otherwise
// "cp C" in hundredths of a pawn. The search counts a pawn as 90, so C is
// the score times 100 / 90, rounded to the nearest (halves away from 0).
void uci_score_text(int score, char* text, int size);

// "info depth D [multipv K] score ... nodes N nps X time T pv ..." for an
// iteration just completed (or one of its root lines, K > 0), written with
// one call so that it cannot mix with a line of another thread, then
// flushed. The same line reports an interrupted iteration that changed the
// move, and the unsearched answer at depth 0: a GUI takes the last line
// before "bestmove" as the line of the move played.
const SearchReport& uci_info_report();

// "info nodes N nps X time T": how far the running search has got, for a
// GUI that shows progress between the iterations' lines.
void print_uci_progress(std::int64_t nodes, int elapsed_ms);

}  // namespace quor

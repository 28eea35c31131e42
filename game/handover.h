// What a protocol's loop heard when it ends: the end of the program, or a
// word that hands the program over to another protocol. The program's entry
// (app/modes.cpp) decides what runs next, so no protocol starts another.
#pragma once

namespace quor {

enum class Handover { END, TO_XBOARD, TO_UCI };

}  // namespace quor

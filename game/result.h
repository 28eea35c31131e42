// The report that tells, after a game move, whether the game has ended.
#pragma once

namespace quor {

// Writes one result line when the game has ended (mate, stalemate, third
// occurrence, fifty-move rule), else nothing. Needs the root list of the
// current position. Changes no state.
void report_result();

}  // namespace quor

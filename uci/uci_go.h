// UCI's "go": the limits it gives, the search (or a book move, or a perft
// count) and the one "bestmove" that answers it.
#pragma once

#include <cstdint>
#include <string>

namespace quor {

// Reads the arguments of "go", searches and answers. Returns once the
// answer is written.
void uci_go(const std::string& arguments);

// A time "go" did not give.
constexpr std::int64_t UCI_NOT_GIVEN = INT64_MIN;

// A move's budget in milliseconds: the game clock's share (clock_budget_ms:
// a twentieth of the time left, or the time left over the moves to go, plus
// the increment, never more than half the time left) of the time left less
// the move overhead, when the time left is given; at most the move time less
// the overhead, when that is given; never below 0. The overhead is the GUI's
// lag over the whole of a move, so it comes off the clock once, not off
// each move's share. A negative time counts as none left.
int uci_move_budget_ms(std::int64_t time_left_ms, std::int64_t increment_ms, std::int64_t moves_to_go,
                       std::int64_t movetime_ms, int overhead_ms);

}  // namespace quor

// Helpers for the tests of the search, the clock and the book: captured
// output, a scripted clock, a book file of the test's own, and the lines of
// the console thinking table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/clock.h"
#include "search/report.h"
#include "tests/support/captured_output.h"

namespace quor::test {

// Sets up the position for a search called directly (not through the
// driver): empty history and PV tables, nothing to follow, node count 0, and
// a deadline far away.
void fresh_search(const std::string& fen);

// Pretends that `count` quiet moves were played since the set-up, so that
// fifty_count stands at `count` with game_ply as it would in a game. The
// records' hashes are 0, which no position of the tests has.
void pretend_quiet_moves(int count);

// Makes get_ms serve these readings (seconds and millisecond part) one per
// call, repeating the last one for ever.
void use_clock_readings(const std::vector<ClockReading>& readings);

// The same with readings given in milliseconds (seconds = ms / 1000).
void use_clock_ms(const std::vector<std::int64_t>& readings_ms);

// get_ms readings taken since the last use_clock_readings/use_clock_ms.
int clock_reads();

// Opens a book.txt holding `text` in a fresh directory, and comes back out
// (book_open also seeds rand from the calendar time).
void open_book_text(const std::string& text);

// iterate_search(report) with the given limits, and what it printed.
std::string run_search(const SearchReport& report, int depth_limit, int time_budget_ms = 1 << 30);

// The move texts of the root moves that make_move accepts.
std::vector<std::string> legal_root_moves();

}  // namespace quor::test

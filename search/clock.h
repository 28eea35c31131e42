// The search's clock: the millisecond clock every timing reads, and the
// deadline that the searches poll every 1024 nodes. The same poll also ends
// a search at a node limit, and takes the requests that another thread (a
// front end's input reader) makes while a search runs.
#pragma once

#include <cstdint>

#include "search/limits.h"

namespace quor {

// A clock reading split as a calendar clock gives it: whole seconds and the
// millisecond part (0..999).
struct ClockReading {
  std::int64_t seconds;
  int millis;
};

// The source get_ms reads. The program reads a steady clock; tests may put
// in their own to see how the engine behaves on a clock without milliseconds.
using ClockSource = ClockReading (*)();
ClockReading steady_clock_reading();
void set_clock_source(ClockSource source);  // null restores the steady clock

// Milliseconds as seconds x 1000 + millisecond part, wrapping in 32 bits.
// Sets clock_has_ms once a reading shows a non-zero millisecond part.
int get_ms();

// Milliseconds from `start_ms` to `now_ms` on the wrapping 32-bit clock.
inline int elapsed_ms(int start_ms, int now_ms) {
  return int(std::uint32_t(now_ms) - std::uint32_t(start_ms));
}

// A search begins under `limits`: time_up cleared, the node count at 0,
// search_start_ms now and search_deadline_ms the budget later (for a ponder
// search, no deadline until its ponderhit); the node limit and the ponder
// budget are kept for check_clock until finish_search_clock.
void start_search_clock(const SearchLimits& limits);

// The search has ended: its node limit and ponder budget go, and so do the
// stop and ponderhit requests made while it ran, so that none of them can
// reach the next search.
void finish_search_clock();

// Sets time_up once the clock has reached search_deadline_ms. The test
// compares the time elapsed since search_start_ms with the budget between
// start and deadline, so it stays right when the 32-bit clock wraps. Sets it
// too once node_count has reached the search's node limit, or when a stop
// has been requested; applies a requested ponderhit first. Calls the
// search's progress report when a second has passed since the last.
void check_clock();

// --- State of the search layer kept outside GameState ---
// The running search's node limit and ponder budget (clock.cpp) belong to
// that search alone. The requests come from the front end's input reader
// thread while the search runs on the main thread, so they are atomic.
// Nothing else in the search is shared between threads.

// From any thread: the running search ends at its next clock poll.
void request_search_stop();
// From any thread: the opponent played the move a ponder search assumed; at
// its next clock poll the search starts to spend its ponder budget.
void request_ponderhit();
// From any thread: a level's pause after its search (pause_search_until)
// ends now, and so does any later one of the same search; the search itself
// goes on to its limits. The input reader asks it at the end of input, where
// no one is left to watch the pace.
void request_pause_end();
// True once a stop has been requested since the requests were cleared.
bool search_stop_requested();
// Waits, after the running search has done its work, until `ms` milliseconds
// have passed since its start, or until a stop or the end of the pause is
// requested, whichever comes first: a level's pace (search/level_pace.h).
// It looks at the requests every few milliseconds, so a request ends it at
// once to a person's eye, whoever makes it.
void pause_search_until(int ms);
// Clears the requests. A search clears them when it ends; the input reader
// clears them when it begins to judge lines for a search, as lines that
// wait already may then stop it before it starts.
void clear_search_requests();

// The searches look at the clock (check_clock) when the node count they
// have just raised, masked with this, is 0: every 1024 nodes, and at every
// node in a search whose node limit lies below 1024, so that it stops at its
// limit and not a thousand nodes past it. Set by start_search_clock.
extern std::int64_t clock_poll_mask;
constexpr std::int64_t CLOCK_POLL_EVERY_1024 = 1023;

// For fuzzing only: when non-zero, check_clock also stops a search once it
// has visited this many nodes, and pause_search_until returns at once. The
// programs never set it.
extern std::int64_t fuzz_node_limit;

}  // namespace quor

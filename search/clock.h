// The search's clock: the millisecond clock every timing reads, and the
// deadline that the searches poll every 1024 nodes. The same poll also ends
// a search at a node limit, and takes the requests that another thread (a
// front end's input reader) makes while a search runs.
#pragma once

#include <cstdint>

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

// Sets time_up once the clock has reached search_deadline_ms. The test
// compares the time elapsed since search_start_ms with the budget between
// start and deadline, so it stays right when the 32-bit clock wraps. Sets it
// too once node_count has reached search_node_limit, or when a stop has been
// requested; applies a requested ponderhit first.
void check_clock();

// --- State of the search layer kept outside GameState ---
// The limits and requests below belong to no position: a front end sets the
// limits before a search, and the requests come from the front end's input
// reader thread while the search runs on the main thread, so they are
// atomic. Nothing else in the search is shared between threads.

// Nodes after which a search stops (UCI's "go nodes"), tested at the clock
// poll; 0 for no limit. Set by the front end before a search.
extern std::int64_t search_node_limit;

// The budget of a ponder search: it runs without a deadline of its own until
// a ponderhit is requested, and from that moment it has this many
// milliseconds. Negative when the search is no ponder search. Set by the
// front end before a search.
extern int ponder_budget_ms;

// From any thread: the running search ends at its next clock poll.
void request_search_stop();
// From any thread: the opponent played the move a ponder search assumed; at
// its next clock poll the search starts to spend ponder_budget_ms.
void request_ponderhit();
// True once a stop has been requested since the requests were cleared.
bool search_stop_requested();
// Clears both requests; the front end does so before each search.
void clear_search_requests();

// For fuzzing only: when non-zero, check_clock also stops a search once it
// has visited this many nodes. The programs never set it.
extern std::int64_t fuzz_node_limit;

}  // namespace quor

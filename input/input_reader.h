// The input reader of UCI mode and XBoard mode: a thread that reads whole
// lines from input_stream into a queue, from which the front end takes them
// one at a time. While a search runs that input may interrupt (a UCI search,
// an XBoard analysis), the reader also judges each line as it arrives, by
// the front end's rules: the line may stop the search, start a ponder
// search's clock, be answered at once, or be dropped; every other line waits
// in the queue until the search has ended. Outside such a search, lines
// read simply wait.
//
// The console does not use the reader: it reads tokens itself, on the one
// thread, and starts the reader only when it hands over to XBoard or UCI
// mode.
//
// Whatever arrives, the reader's memory stays bounded: a line keeps at most
// INPUT_LINE_LIMIT characters, and lines wait in the queue only up to
// INPUT_QUEUE_LIMIT characters; the front end's rules say what the user is
// told about what is dropped. The last line ("quit") always gets through, and
// so do the lines that act at once during a search ("stop", "isready"):
// during a search they never wait, and between searches they may wait in a
// queue twice as long as the other lines.
#pragma once

#include <cstddef>
#include <string>

namespace quor {

// The characters of a line that are kept. A UCI "position startpos moves
// ..." line of a game of 2,000 half-moves takes about 10,000 characters:
// this is six times that.
constexpr std::size_t INPUT_LINE_LIMIT = 65536;
// The characters of the lines waiting in the queue, line ends included,
// beyond which a line that would wait is dropped (twice this for a line
// that acts at once during a search).
constexpr std::size_t INPUT_QUEUE_LIMIT = 1 << 20;

// What a line read during an interruptible search does.
struct LineEffect {
  bool stops_search = false;     // the search ends at its next clock poll
  bool starts_clock = false;     // ponderhit: the ponder search goes on under its clock
  bool begins_search = false;    // the line starts another search: the lines after it are its own
  bool waits = true;             // the line is queued for the front end; otherwise dropped
  const char* answer = nullptr;  // a line written at once by the reader, line end included
};

// A front end's rules for its input.
struct InputRules {
  // The effect of a line read while an interruptible search runs.
  LineEffect (*during_search)(const std::string& line);
  // True for the last line the front end reads ("quit"): the reader stops
  // after it.
  bool (*ends_input)(const std::string& line);
  // A line longer than INPUT_LINE_LIMIT characters: with this text, the
  // line is dropped whole and the text written (line end included);
  // without, the line's first INPUT_LINE_LIMIT characters are the line.
  const char* line_too_long = nullptr;
  // Written when a line is dropped because the queue is full, once until a
  // line can wait again (line end included).
  const char* queue_full = nullptr;
};

// Starts the reader with these rules; when it runs already (XBoard mode
// handing over to UCI mode), the rules change from the next line on.
void start_input_reader(const InputRules& rules);

// Waits for the next line and takes it, with its line end when it had one.
// False once input has ended and every line has been taken.
bool take_input_line(std::string* line);

// True when take_input_line would return at once.
bool input_ready();

// An interruptible search begins: the search's requests are cleared, and the
// rules are applied to the lines already waiting (up to one that stops the
// search or begins another) and then to each line as it is read, until
// end_search_input. At the end of input the search is stopped, unless
// `end_of_input_stops` is false: a search that ends by its own limits (an
// XBoard game move) then runs on to them.
void begin_search_input(bool end_of_input_stops = true);

// For a search that must not end by itself (UCI's "go infinite" and "go
// ponder"): once it has returned, waits until a line has stopped it, or
// when `ponderhit_releases`, started its clock.
void wait_for_search_release(bool ponderhit_releases);

// Whether a line has stopped the search, or started its clock, since
// begin_search_input.
bool search_stopped_by_input();
bool search_clock_started_by_input();

// The search has ended: from now on every line waits in the queue, and
// no request a line made is left for a later search.
void end_search_input();

// Ends the reader once the front end has taken its last line: the thread
// has stopped by itself after that line or at the end of input, and is
// joined.
void stop_input_reader();

}  // namespace quor

// The input reader of UCI mode and XBoard mode: a thread that reads whole
// lines from input_stream into one queue, from which the front end takes them
// one at a time, in the order they came.
//
// While a search runs that input may interrupt (a UCI search, an XBoard game
// move, hint or analysis), the reader also judges the lines by the front
// end's rules, each one only once every line before it has been judged and
// has not held the rest: it may stop the search, start a ponder search's
// clock, be answered at once or dropped, or wait to be carried out once the
// search has ended. A line that waits holds the lines behind it (a "ping"
// during the engine's own move is answered after the move, and so is every
// line after it), unless its rule says that it lets the lines behind it be
// judged. Once a line has stopped the search, no more lines are judged for
// it. The end of input comes after the last line and is judged in its turn:
// it ends the search, as no line can come to end it any more; a level's
// pause after its search (search/clock.h) it ends at once. Outside a
// search, lines simply wait. Judging a line is a pure function of the line
// and of the kind of search the front end said it runs; only applying a line
// changes anything.
//
// The console reads its tokens from the same queue, a character at a time
// (take_input_char), and hands the reader over to XBoard or UCI mode with
// what it has not read.
//
// Whatever arrives, the reader's memory stays bounded: a line keeps at most
// INPUT_LINE_LIMIT characters, and lines wait in the queue only up to
// INPUT_QUEUE_LIMIT characters; the front end's rules say what the user is
// told about what is dropped. The last line ("quit") always gets through,
// and so do the lines that act at once during a search ("stop", "isready"):
// they may wait in a queue twice as long as the other lines.
#pragma once

#include <cstddef>
#include <string>

namespace quor {

// The characters of a line that are kept, its line end not counted. A UCI
// "position startpos moves ..." line of a game of 2,000 half-moves takes
// about 10,000 characters: this is six times that.
constexpr std::size_t INPUT_LINE_LIMIT = 65536;
// The characters of the lines waiting in the queue, line ends included,
// beyond which a line that would wait is dropped (twice this for a line
// that acts at once during a search).
constexpr std::size_t INPUT_QUEUE_LIMIT = 1 << 20;

// What a line judged during an interruptible search does.
struct LineEffect {
  bool stops_search = false;  // the search ends at its next clock poll
  bool starts_clock = false;  // ponderhit: the ponder search goes on under its clock
  bool waits = true;          // the line is kept for the front end; otherwise dropped
  bool holds = true;          // a line that waits: the lines behind it are judged only once it is taken
  std::string answer;         // written at once by the reader, line end included
};

// A front end's rules for its input.
struct InputRules {
  // The effect of a line judged while an interruptible search of the given
  // kind (the front end's own numbering, see begin_search_input) runs.
  LineEffect (*during_search)(const std::string& line, int search_kind);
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

// An interruptible search of the kind `search_kind` begins: the search's
// requests are cleared, and the rules are applied to the lines already
// waiting and then to each line as it is read, in order, until
// end_search_input. The kind is also what a line read outside a search is
// judged by for the room it may take in the queue. A front end with one
// kind of search leaves it at 0.
void begin_search_input(int search_kind = 0);

// For a search that must not end by itself (UCI's "go infinite" and "go
// ponder"): once it has returned, waits until a line has stopped it, or
// when `ponderhit_releases`, started its clock.
void wait_for_search_release(bool ponderhit_releases);

// Whether a line (or the end of input) has stopped the search, or started
// its clock, since begin_search_input.
bool search_stopped_by_input();
bool search_clock_started_by_input();

// True when what stopped the search is to be carried out after it (a line
// that waits, or the end of input): the search was given up for it, rather
// than asked for its answer now.
bool search_given_up_by_input();

// The search has ended: from now on every line waits in the queue, and
// no request a line made is left for a later search.
void end_search_input();

// The next character of the lines, for the console's tokens (EOF once input
// has ended and every line has been read), and one character put back. Read
// straight from input_stream while the reader does not run.
int take_input_char();
void untake_input_char(int c);

// Ends the reader once the front end has taken its last line: a thread that
// has stopped by itself after that line or at the end of input is joined;
// one still waiting for input (the console left by "quit") is left to end
// with the program.
void stop_input_reader();

// Waits until the reader has read its last line or the end of input, so
// that a test or a fuzzer that put in a stream of its own may close it.
void wait_for_input_end();

}  // namespace quor

#include "input/input_reader.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "input/input.h"
#include "search/clock.h"

namespace quor {

namespace {

// The reader's state, shared by the reader thread and the front end (the
// main thread); every field but the thread itself is guarded by `mutex`.
// It lives outside the game state because it is no part of the game. It is
// made once and never destroyed, so that the end of the program never waits
// for, or pulls the state from under, a thread still blocked on input.
struct InputReader {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;  // a line came, input ended, or a line acted on the search
  std::deque<std::string> lines;    // read and waiting for the front end, in the order they came
  std::size_t queued_chars = 0;     // the characters of `lines`
  bool dropping = false;            // the queue was full for the last line that would wait
  InputRules rules{};
  bool running = false;  // started and not yet stopped
  bool reading = false;  // the thread reads input_stream
  bool ended = false;    // the last line has been read, or input has ended
  // The running search and the lines judged for it.
  bool searching = false;      // an interruptible search takes the lines as they come
  int search_kind = 0;         // the front end's kind of the running or last search
  std::size_t judged = 0;      // the first lines, judged for the search, that wait
  bool held = false;           // the last of them holds the lines behind it
  bool stopped = false;        // a line, or the end of input, has stopped the search
  bool given_up = false;       // ... and is to be carried out after it
  bool clock_started = false;  // a line has started the ponder search's clock
};

InputReader& reader() {
  static InputReader* const state = new InputReader;
  return *state;
}

// The console reads characters rather than lines: the line it is reading,
// taken from the queue, and how far it has read. Only the main thread
// touches these.
std::string console_line;
std::size_t console_read = 0;

enum class LineRead { END, WHOLE, CUT };

// One line of any length, with its line end: its first INPUT_LINE_LIMIT
// characters and its line end are kept, the rest is read and dropped. END
// at the end of input with nothing read; CUT when characters were dropped.
LineRead read_line(std::string* line) {
  line->clear();
  bool cut = false;
  int c;
  bool any = false;
  while ((c = std::getc(input_stream)) != EOF) {
    any = true;
    if (c == '\n') {
      line->push_back('\n');
      break;
    }
    if (line->size() < INPUT_LINE_LIMIT)
      line->push_back(char(c));
    else
      cut = true;
  }
  if (!any) return LineRead::END;
  return cut ? LineRead::CUT : LineRead::WHOLE;
}

// Writes a line of the front end's words, in one call: the stream's own lock
// keeps it whole beside a line that the search writes at the same moment.
// The caller holds the mutex.
void say(const char* text) {
  if (!text) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

void stop_search(InputReader& r, bool given_up) {
  request_search_stop();
  r.stopped = true;
  r.given_up = given_up;
}

// Judges the lines in the order they came, from the first one not yet
// judged, for as long as the search runs, no line has stopped it and no
// line that waits holds the rest. Once every line has been judged and taken
// up, the end of input, when it has come, stops the search. The caller holds
// the mutex.
void judge_lines(InputReader& r) {
  while (r.searching && !r.stopped && !r.held) {
    if (r.judged == r.lines.size()) {
      if (r.ended) stop_search(r, true);
      break;
    }
    const std::string& line = r.lines[r.judged];
    const LineEffect effect = r.rules.during_search(line, r.search_kind);
    if (!effect.answer.empty()) say(effect.answer.c_str());
    if (effect.starts_clock) {
      request_ponderhit();
      r.clock_started = true;
    }
    if (effect.stops_search) stop_search(r, effect.waits);
    if (effect.waits) {
      ++r.judged;
      r.held = effect.holds;
    } else {
      r.queued_chars -= line.size();
      r.lines.erase(r.lines.begin() + std::ptrdiff_t(r.judged));
    }
  }
  r.changed.notify_all();
}

// A line that acts at once while a search runs ("stop", "isready",
// "ponderhit" in UCI), judged by the front end's rules.
bool acts_at_once(const LineEffect& effect) {
  return !effect.answer.empty() || effect.starts_clock || (effect.stops_search && !effect.waits);
}

// Queues a line for the front end, unless the queue is full. The last line
// always waits, and a line that would act at once during a search may wait
// until the queue holds twice the bound, so that a flood of other lines
// cannot crowd it out. The caller holds the mutex.
void queue(InputReader& r, std::string&& line, bool last) {
  const bool urgent = acts_at_once(r.rules.during_search(line, r.search_kind));
  const std::size_t bound = urgent ? 2 * INPUT_QUEUE_LIMIT : INPUT_QUEUE_LIMIT;
  if (!last && r.queued_chars + line.size() > bound) {
    if (!r.dropping) say(r.rules.queue_full);
    r.dropping = true;
    return;
  }
  r.dropping = false;
  r.queued_chars += line.size();
  r.lines.push_back(std::move(line));
}

void read_lines() {
  InputReader& r = reader();
  std::string line;
  LineRead read;
  while ((read = read_line(&line)) != LineRead::END) {
    std::lock_guard<std::mutex> lock(r.mutex);
    if (read == LineRead::CUT && r.rules.line_too_long) {
      say(r.rules.line_too_long);
      continue;
    }
    const bool last = r.rules.ends_input(line);
    queue(r, std::move(line), last);
    if (last) break;
    judge_lines(r);
  }
  std::lock_guard<std::mutex> lock(r.mutex);
  r.ended = true;
  r.reading = false;
  judge_lines(r);
  // No one is left to watch a level's pace, even where a line that waits
  // holds the end of input back from the search: the move comes as soon as
  // its search is done.
  if (r.searching) request_pause_end();
}

}  // namespace

void start_input_reader(const InputRules& rules) {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.rules = rules;
  if (r.running) {
    // What the console left of the line it read the handover from ("xboard"
    // and its line end) is the next line of the new mode.
    if (console_read < console_line.size()) {
      r.lines.push_front(console_line.substr(console_read));
      r.queued_chars += r.lines.front().size();
    }
    console_line.clear();
    console_read = 0;
    return;
  }
  r.lines.clear();
  r.queued_chars = 0;
  r.dropping = false;
  r.ended = r.searching = r.held = r.stopped = r.given_up = r.clock_started = false;
  r.search_kind = 0;
  r.judged = 0;
  r.running = r.reading = true;
  r.thread = std::thread(read_lines);
}

bool take_input_line(std::string* line) {
  InputReader& r = reader();
  std::unique_lock<std::mutex> lock(r.mutex);
  r.changed.wait(lock, [&r] { return !r.lines.empty() || r.ended; });
  if (r.lines.empty()) return false;
  *line = std::move(r.lines.front());
  r.lines.pop_front();
  r.queued_chars -= line->size();
  return true;
}

bool input_ready() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  return !r.lines.empty() || r.ended;
}

void begin_search_input(int search_kind) {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  clear_search_requests();
  r.searching = true;
  r.search_kind = search_kind;
  r.judged = 0;
  r.held = r.stopped = r.given_up = r.clock_started = false;
  judge_lines(r);
  if (r.ended) request_pause_end();
}

void wait_for_search_release(bool ponderhit_releases) {
  InputReader& r = reader();
  std::unique_lock<std::mutex> lock(r.mutex);
  r.changed.wait(lock, [&] { return r.stopped || (ponderhit_releases && r.clock_started); });
}

bool search_stopped_by_input() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.stopped;
}

bool search_clock_started_by_input() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.clock_started;
}

bool search_given_up_by_input() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.stopped && r.given_up;
}

void end_search_input() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.searching = false;
  // A line judged after the search returned may have requested a stop that
  // no search took: it must not reach the next one.
  clear_search_requests();
}

int take_input_char() {
  InputReader& r = reader();
  if (!r.running) return std::getc(input_stream);  // only the main thread changes `running`
  if (console_read == console_line.size()) {
    console_read = 0;
    if (!take_input_line(&console_line)) {
      console_line.clear();
      return EOF;
    }
  }
  return static_cast<unsigned char>(console_line[console_read++]);
}

void untake_input_char(int c) {
  if (c == EOF) return;
  if (!reader().running)
    std::ungetc(c, input_stream);
  else if (console_read > 0)
    --console_read;
}

void stop_input_reader() {
  InputReader& r = reader();
  bool ended;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.running) return;
    r.running = false;
    ended = r.ended;
  }
  console_line.clear();
  console_read = 0;
  // A reader still blocked on input that nobody will send (the console left
  // by "quit" at a terminal) is left to end with the program.
  if (ended)
    r.thread.join();
  else
    r.thread.detach();
}

void wait_for_input_end() {
  InputReader& r = reader();
  std::unique_lock<std::mutex> lock(r.mutex);
  r.changed.wait(lock, [&r] { return !r.reading; });
}

}  // namespace quor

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
  std::deque<std::string> lines;    // read and waiting for the front end
  std::size_t queued_chars = 0;     // the characters of `lines`
  bool dropping = false;            // the queue was full for the last line that would wait
  InputRules rules{};
  bool running = false;        // started and not yet joined
  bool ended = false;          // the last line has been read, or input has ended
  bool searching = false;      // an interruptible search takes the lines as they come
  bool stopped = false;        // a line has stopped the search
  bool clock_started = false;  // a line has started the ponder search's clock
  bool end_stops = true;       // the end of input stops the search
};

InputReader& reader() {
  static InputReader* const state = new InputReader;
  return *state;
}

// The end of input stops an interruptible search: no line can come to end it.
constexpr LineEffect END_OF_INPUT{true, false, false, false, nullptr};

enum class LineRead { END, WHOLE, CUT };

// One line of any length, with its line end: its first INPUT_LINE_LIMIT
// characters are kept (the line end among them when it fits), the rest is
// read and dropped. END at the end of input with nothing read; CUT when
// characters were dropped.
LineRead read_line(std::string* line) {
  line->clear();
  bool cut = false;
  int c;
  bool any = false;
  while ((c = std::getc(input_stream)) != EOF) {
    any = true;
    if (line->size() < INPUT_LINE_LIMIT)
      line->push_back(char(c));
    else
      cut = true;
    if (c == '\n') break;
  }
  if (!any) return LineRead::END;
  return cut ? LineRead::CUT : LineRead::WHOLE;
}

// Writes a line of the front end's words. The caller holds the mutex.
void say(const char* text) {
  if (!text) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

// Applies what a line does to the search. The caller holds the mutex.
void apply(InputReader& r, const LineEffect& effect) {
  // One call for the whole line: the stream's own lock keeps it whole
  // beside a line that the search writes at the same moment.
  say(effect.answer);
  if (effect.stops_search) {
    request_search_stop();
    r.stopped = true;
  }
  if (effect.starts_clock) {
    request_ponderhit();
    r.clock_started = true;
  }
}

// A line that acts at once while a search runs ("stop", "isready",
// "ponderhit" in UCI), judged by the front end's rules.
bool acts_at_once(const LineEffect& effect) {
  return effect.answer || effect.starts_clock || (effect.stops_search && !effect.waits);
}

// Queues a line for the front end, unless the queue is full. The last line
// always waits, and a line that acts at once during a search may wait until
// the queue holds twice the bound, so that a flood of other lines cannot
// crowd it out.
void queue(InputReader& r, std::string&& line, bool last, bool acts_at_once_in_search) {
  const std::size_t bound = acts_at_once_in_search ? 2 * INPUT_QUEUE_LIMIT : INPUT_QUEUE_LIMIT;
  if (!last && r.queued_chars + line.size() > bound) {
    if (!r.dropping) say(r.rules.queue_full);
    r.dropping = true;
    return;
  }
  r.dropping = false;
  r.queued_chars += line.size();
  r.lines.push_back(std::move(line));
}

// A line is judged once: during a search its effect is applied; otherwise
// it is judged only for the room it may take in the queue.
void deliver(InputReader& r, std::string&& line, bool last) {
  std::lock_guard<std::mutex> lock(r.mutex);
  const LineEffect effect = r.rules.during_search(line);
  if (r.searching) {
    apply(r, effect);
    // The lines after one that begins another search belong to that one.
    if (effect.begins_search) r.searching = false;
    if (!effect.waits) {
      r.changed.notify_all();
      return;
    }
  }
  queue(r, std::move(line), last, acts_at_once(effect));
  r.changed.notify_all();
}

void read_lines() {
  InputReader& r = reader();
  std::string line;
  LineRead read;
  while ((read = read_line(&line)) != LineRead::END) {
    bool last;
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      if (read == LineRead::CUT && r.rules.line_too_long) {
        say(r.rules.line_too_long);
        continue;
      }
      last = r.rules.ends_input(line);
    }
    deliver(r, std::move(line), last);
    if (last) break;
  }
  std::lock_guard<std::mutex> lock(r.mutex);
  r.ended = true;
  if (r.searching && r.end_stops) apply(r, END_OF_INPUT);
  r.changed.notify_all();
}

}  // namespace

void start_input_reader(const InputRules& rules) {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.rules = rules;
  if (r.running) return;
  r.lines.clear();
  r.queued_chars = 0;
  r.dropping = false;
  r.ended = r.searching = r.stopped = r.clock_started = false;
  r.running = true;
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

void begin_search_input(bool end_of_input_stops) {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  clear_search_requests();
  r.searching = true;
  r.end_stops = end_of_input_stops;
  r.stopped = r.clock_started = false;
  for (auto it = r.lines.begin(); it != r.lines.end();) {
    const LineEffect effect = r.rules.during_search(*it);
    apply(r, effect);
    if (!effect.waits) r.queued_chars -= it->size();
    it = effect.waits ? it + 1 : r.lines.erase(it);
    if (effect.stops_search || effect.begins_search) {
      r.searching = !effect.begins_search;
      break;
    }
  }
  if (r.ended && r.end_stops) apply(r, END_OF_INPUT);
}

void wait_for_search_release(bool ponderhit_releases) {
  InputReader& r = reader();
  std::unique_lock<std::mutex> lock(r.mutex);
  r.changed.wait(lock, [&] { return r.stopped || (ponderhit_releases && r.clock_started) || r.ended; });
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

void end_search_input() {
  InputReader& r = reader();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.searching = false;
  // A line judged after the search returned may have requested a stop that
  // no search took: it must not reach the next one.
  clear_search_requests();
}

void stop_input_reader() {
  InputReader& r = reader();
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.running) return;
    r.running = false;
  }
  r.thread.join();
}

}  // namespace quor

// The interactive end-to-end harness: one of the built programs running
// behind pipes, as a front end drives it. A test sends lines, waits (with a
// time-out) for the reply it expects, and reads every line the program
// wrote on the way. The time-outs are bounds against a program that hangs,
// never a measure of speed: they are far longer than any reply takes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quor::test {

constexpr int REPLY_TIMEOUT_SECONDS = 60;

class ProgramSession {
 public:
  // Starts `program` with `arguments` in `working_dir` (empty: a fresh
  // temporary directory without book.txt).
  explicit ProgramSession(const std::string& program, const std::string& working_dir = "",
                          const std::vector<std::string>& arguments = {});
  // Kills the program if it still runs.
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Writes `text` to the program's standard input as it stands.
  void send(const std::string& text);
  // Closes the program's standard input: the end of input.
  void close_input();
  // Sends the program the interrupt signal, as Ctrl-C at a terminal does.
  void interrupt();

  // Waits for the next line that matches `pattern` (a whole-line regular
  // expression) and returns true with it in `*line`. The lines read on the
  // way, the matching one included, are in taken(). False, with a failure
  // of the test that names the pattern and shows the lines, when the program
  // ends or the time runs out first.
  bool wait_for(const std::string& pattern, std::string* line = nullptr,
                int timeout_seconds = REPLY_TIMEOUT_SECONDS);

  // The lines the last wait_for read, the matching one last.
  const std::vector<std::string>& taken() const { return taken_; }

  // Waits for the program to end and returns its exit status (-1 when it
  // died by a signal or was killed after the time-out). The rest of its
  // output is in rest().
  int wait_for_exit(int timeout_seconds = REPLY_TIMEOUT_SECONDS);
  const std::vector<std::string>& rest() const { return taken_; }

  // Everything written to standard error so far.
  const std::string& errors() const { return errors_; }

 private:
  // Reads what is there within `timeout_ms`; false once both pipes are shut.
  bool read_some(int timeout_ms);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int error_ = -1;
  std::string pending_;             // output after the last complete line
  std::vector<std::string> lines_;  // complete lines not yet taken
  std::vector<std::string> taken_;
  std::string errors_;
};

}  // namespace quor::test

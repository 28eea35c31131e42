/*
 * Drives a separate program through three pipes, one each for its input, output and errors. The
 * constructor forks and starts it, send() writes to it, and read_some() moves whatever has arrived
 * into a line queue or the error text. wait_for() takes lines from that queue until one matches,
 * while wait_for_exit() drains both streams and then collects the exit status. Descriptors and the
 * process id are set to -1 once finished with, which later calls check.
 */
#include "tests/support/program_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <regex>

#include "tests/support/run_program.h"

namespace quor::test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative time-out as "wait for ever"; a remainder below
// one millisecond counts as 0.
int ms_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

}  // namespace

ProgramSession::ProgramSession(const std::string& program, const std::string& working_dir,
                               const std::vector<std::string>& arguments) {
  // A write to a program that has ended must fail, not end the test.
  signal(SIGPIPE, SIG_IGN);
  const std::string dir = working_dir.empty() ? make_temp_dir() : working_dir;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  // The pointers refer to the caller's strings, which outlive the execv() call; execv() needs the
  // closing null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The child must drop its copy of the input pipe's write end, or it would never see the end of
    // its own input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    // _exit() skips the test process's exit handlers and buffered output; 126 marks a failed
    // directory change, 127 a failed start.
    if (chdir(dir.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held these write ends, reading the output would never report its end.
  close(in_pipe[0]), close(out_pipe[1]), close(err_pipe[1]);
  input_ = in_pipe[1];
  output_ = out_pipe[0];
  error_ = err_pipe[0];
}

ProgramSession::~ProgramSession() {
  close_input();
  // The guard matters: kill() with -1 would signal every process it may reach. The waitpid()
  // leaves no zombie behind.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {output_, error_})
    if (fd >= 0) close(fd);
}

void ProgramSession::send(const std::string& text) {
  std::size_t done = 0;
  // A pipe may accept only part of the text, so the loop goes on from `done`.
  while (input_ >= 0 && done < text.size()) {
    const ssize_t n = write(input_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ADD_FAILURE() << "the program no longer reads its input; could not send: " << text;
      return;
    }
    done += std::size_t(n);
  }
}

void ProgramSession::close_input() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void ProgramSession::interrupt() {
  if (pid_ > 0) kill(pid_, SIGINT);
}

// Waits once and reads at most one buffer from each stream. True means only that waiting may go
// on, not that data came; false means both streams are closed or poll() failed.
bool ProgramSession::read_some(int timeout_ms) {
  pollfd fds[2] = {{output_, POLLIN, 0}, {error_, POLLIN, 0}};
  if (output_ < 0 && error_ < 0) return false;
  if (poll(fds, 2, timeout_ms) < 0) return errno == EINTR;
  char buffer[65536];
  for (pollfd& p : fds) {
    // A hang-up is read as well, since data may still be in the pipe; read() then returns 0 when
    // it is empty. poll() skips descriptors of -1.
    if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = read(p.fd, buffer, sizeof buffer);
    const bool is_output = p.fd == output_;
    if (n > 0) {
      if (!is_output) {
        errors_.append(buffer, std::size_t(n));
        continue;
      }
      pending_.append(buffer, std::size_t(n));
      // Only whole lines are queued: "ab\ncd\nef" gives "ab" and "cd", and "ef" waits for its line
      // end.
      for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
        lines_.push_back(pending_.substr(0, end));
    } else {
      close(p.fd);
      (is_output ? output_ : error_) = -1;
    }
  }
  return true;
}

bool ProgramSession::wait_for(const std::string& pattern, std::string* line, int timeout_seconds) {
  const std::regex wanted(pattern);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout_seconds);
  taken_.clear();
  for (;;) {
    while (!lines_.empty()) {
      taken_.push_back(lines_.front());
      // Lines up to and including the match are used up, so the next wait begins after it.
      lines_.erase(lines_.begin());
      // The pattern has to match the whole line, not a part of it.
      if (std::regex_match(taken_.back(), wanted)) {
        if (line) *line = taken_.back();
        return true;
      }
    }
    // Tested only after the queue is empty, so lines that came just before the end or the deadline
    // still count.
    if (output_ < 0 || ms_left(deadline) == 0) break;
    read_some(ms_left(deadline));
  }
  std::string seen;
  for (const std::string& l : taken_) seen += "  " + l + "\n";
  ADD_FAILURE() << (output_ < 0 ? "the program ended" : "time-out") << " before a line matching '" << pattern
                << "'; lines read:\n"
                << seen;
  return false;
}

int ProgramSession::wait_for_exit(int timeout_seconds) {
  // Both streams are drained first, so the program cannot block on a full pipe while it is ending.
  // Its input is left open here: a program that reads to the end needs close_input() beforehand.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout_seconds);
  while ((output_ >= 0 || error_ >= 0) && ms_left(deadline) > 0) read_some(ms_left(deadline));
  // A last line without a line end is kept too.
  if (!pending_.empty()) lines_.push_back(pending_), pending_.clear();
  taken_ = lines_;
  lines_.clear();
  if (pid_ <= 0) return -1;
  int status = 0;
  // Closed streams do not prove that the process has ended, so its status is polled every
  // millisecond until the same deadline.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (ms_left(deadline) == 0) {
      ADD_FAILURE() << "the program did not end in time";
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    usleep(1000);
  }
  pid_ = -1;
  // A program ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quor::test

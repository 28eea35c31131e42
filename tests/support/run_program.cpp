/*
 * Runs a program from start to end on a prepared input and collects its output, errors and exit
 * status. It also provides the surroundings for such runs: temporary directories, private copies
 * of the programs, book files and a guard for the working directory. make_temp_dir records each
 * directory it creates in temp_dirs, whose destructor removes them when the test binary ends
 * normally.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/identity.h"

namespace quor::test {

namespace {

// The temporary directories of this test binary, removed with everything in
// them when it ends (links are removed, not followed).
struct TempDirs {
  std::vector<std::string> paths;
  ~TempDirs() {
    for (const std::string& path : paths) {
      // The error_code form reports a failure without throwing, which would end the process if it
      // left a destructor.
      std::error_code error;
      std::filesystem::remove_all(path, error);
      if (error) std::fprintf(stderr, "could not remove %s: %s\n", path.c_str(), error.message().c_str());
    }
  }
};
TempDirs temp_dirs;

}  // namespace

std::string program_path() { return program_path(edition_number()); }

// quor1, quor2 and quor3 are built side by side, with book.txt beside them.
std::string built_program_path(int edition) {
  return std::string(QUOR_PROGRAM_DIR) + "/quor" + char('0' + edition);
}

// A copy of the program in a folder of its own, made once per test binary.
std::string program_path(int edition) {
  // Indexed by the edition itself, so entry 0 stays unused and editions above 3 are out of range.
  // An empty entry means that no copy has been made yet.
  static std::string copies[4];
  std::string& copy = copies[edition];
  if (copy.empty()) {
    copy = make_temp_dir() + "/quor" + char('0' + edition);
    if (!copy_program(built_program_path(edition), copy))
      ADD_FAILURE() << "cannot copy the program to " << copy;
  }
  return copy;
}

bool copy_program(const std::string& from, const std::string& to) {
  {
    // The inner block closes both streams before the mode is set: the copy is then written out and
    // no longer open for writing, a state in which the system could refuse to execute it.
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    if (!in || !out) return false;
  }
  return chmod(to.c_str(), 0755) == 0;
}

std::string source_dir() { return QUOR_SOURCE_DIR; }

std::string make_temp_dir() {
  // mkdtemp writes the final name into this array, so it must be a writable copy and not a pointer
  // to a literal.
  char pattern[] = "/tmp/quor-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  // The shared directory is not recorded, so the clean-up at the end does not touch it.
  if (!dir) return "/tmp";
  temp_dirs.paths.push_back(dir);
  return dir;
}

WorkingDirectory::WorkingDirectory(const std::string& dir) {
  char saved[4096];
  // If the current directory cannot be read, saved_ stays empty and the destructor does not try to
  // go back.
  if (getcwd(saved, sizeof saved)) saved_ = saved;
  const std::string path = dir.empty() ? make_temp_dir() : dir;
  if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

WorkingDirectory::~WorkingDirectory() {
  if (!saved_.empty() && chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << saved_;
}

std::string make_book_dir(const std::string& book_text) {
  const std::string dir = make_temp_dir();
  // The unnamed stream closes at the end of the statement, so the book is complete on disk before
  // the path is returned.
  std::ofstream(dir + "/book.txt", std::ios::binary) << book_text;
  return dir;
}

ProgramRun run_program(const std::string& program, const std::string& input, const std::string& working_dir,
                       int timeout_seconds) {
  const std::string dir = working_dir.empty() ? make_temp_dir() : working_dir;
  // Standard input comes from a file, so the program sees the end of input
  // exactly where the script ends, however much it writes meanwhile.
  const std::string input_path = make_temp_dir() + "/input";
  // The script lies in a directory of its own, so the program does not find an extra file in its
  // working directory.
  std::ofstream(input_path, std::ios::binary) << input;

  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {"", "pipe failed", -1};
  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir, and placed on descriptor 0 for the new program to inherit.
    const int in = open(input_path.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]), close(err_pipe[0]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; the caller then sees exit status 127, or 126 when the
    // directory could not be entered.
    _exit(127);
  }
  // While the parent held these write ends, the reads below would never report the end of the
  // output.
  close(out_pipe[1]), close(err_pipe[1]);

  ProgramRun run{"", "", -1};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  // Both pipes are watched together: reading one to its end first could leave the program blocked
  // on the other once that is full.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_pipes = 2;
  char buffer[65536];
  while (open_pipes > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // What was read so far is kept. The code after the loop still reaps the process, and death
      // by this signal leaves the exit status at -1.
      kill(pid, SIGKILL);
      run.errors += "[timed out]";
      break;
    }
    if (poll(fds, 2, int(left.count())) < 0 && errno != EINTR) break;
    for (pollfd& p : fds) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        (&p == &fds[0] ? run.output : run.errors).append(buffer, size_t(n));
      } else {
        close(p.fd);
        // poll ignores a negative descriptor, and the closing loop below skips it too.
        p.fd = -1;
        --open_pipes;
      }
    }
  }
  for (pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b", and empty text gives no
// lines.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string startup_text(bool with_book) {
  std::ostringstream text;
  text << "\n"
       << "Quor " << edition_number() << ", a chess engine for the text console\n"
       << "version 1, 10/79/12\n"
       << "Written by the Quor developers\n"
       << "Quor plays at this prompt, or under a front end in XBoard or UCI mode\n"
       << "Edition " << edition_number() << " of three; the editions differ in how they search captures\n"
       << "Free software: GNU GPL, version 3 or later\n"
       << "\n\"help\" displays a list of commands.\n\n";
  // The notice comes between the help hint and the prompt, so the two variants differ in this line
  // alone.
  if (!with_book) text << "Opening book missing.\n";
  text << "\nquor> ";
  return text.str();
}

}  // namespace quor::test

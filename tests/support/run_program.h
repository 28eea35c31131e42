// The end-to-end harness: runs one of the built programs with a scripted
// standard input in a chosen working directory, and returns what it wrote.
#pragma once

#include <string>
#include <vector>

namespace quor::test {

struct ProgramRun {
  std::string output;  // everything written to standard output
  std::string errors;  // everything written to standard error
  int exit_status;     // the exit status, or -1 when the program died by a signal
};

// Path of the program of the edition this test binary is linked with.
std::string program_path();

// Path of a program of another edition (1, 2 or 3), built beside this one.
// The build puts book.txt beside the programs, and a program that finds no
// book in its working directory takes that one; so the tests run a copy of
// the program in a folder of its own, without a book, and decide about the
// book with the working directory alone.
std::string program_path(int edition);

// The program as built, with the build's book.txt beside it.
std::string built_program_path(int edition);

// Copies a program (made executable); false when that fails.
bool copy_program(const std::string& from, const std::string& to);

// Runs `program` with `input` as standard input in `working_dir` (empty:
// a fresh temporary directory without book.txt), with a time limit.
ProgramRun run_program(const std::string& program, const std::string& input,
                       const std::string& working_dir = "", int timeout_seconds = 120);

// Runs this edition's program.
inline ProgramRun run_quor(const std::string& input, const std::string& working_dir = "",
                           int timeout_seconds = 120) {
  return run_program(program_path(), input, working_dir, timeout_seconds);
}

// A fresh empty temporary directory (removed when the test binary ends).
std::string make_temp_dir();

// Enters `dir` (empty: a fresh empty directory) for the lifetime of the
// object, then goes back, so that the temporary directories can be removed
// at the end from outside them. Fixtures use it rather than chdir,
// so that a test leaves the working directory where it found it.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& dir = "");
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::string saved_;
};

// A fresh temporary directory holding a book.txt with the given text.
std::string make_book_dir(const std::string& book_text);

// The project's own directory (where the committed book.txt lives).
std::string source_dir();

// Splits text into lines (without their line ends).
std::vector<std::string> split_lines(const std::string& text);

// The text of the start-up, up to and including the first prompt, as the
// program writes it when book.txt is missing (with_book false) or present.
std::string startup_text(bool with_book);

}  // namespace quor::test

// Front-end sessions inside the test process: the console or XBoard mode run
// on a scripted input, so that a test can read both what they wrote and the
// game state they left behind. Each test runs in its own process, so these
// may change the global state freely; the working directory they enter is
// left again when they end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/captured_output.h"
#include "tests/support/run_program.h"  // WorkingDirectory

namespace quor::test {

// Makes `text` the input the front ends read (input_stream) for the lifetime
// of the object, then puts standard input back.
class ScriptedInput {
 public:
  explicit ScriptedInput(const std::string& text);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

 private:
  void* file_;
};

// Runs the whole program (banner, start-up, console loop) on `script` in
// `working_dir` (empty: a fresh directory without book.txt) and returns what
// it wrote after the start-up text, that is after the first prompt.
std::string run_console_in_process(const std::string& script, const std::string& working_dir = "");

// Draws the hash keys, then runs XBoard mode on `script` in `working_dir`
// (empty: a fresh directory) and returns what it wrote after its opening
// empty line. The search limits start at the console's defaults; the book is
// left as the test opened or closed it.
std::string run_xboard_in_process(const std::string& script, const std::string& working_dir = "");

// The board diagram as show_board writes it, from eight rank texts, rank 8
// first, one character a square ("r n b q k b n r" style without blanks).
std::string board_diagram(const std::vector<std::string>& ranks);

// The diagram of the start position.
std::string start_diagram();

// Sets up `fen` and plays the coordinate moves with the engine's own rules,
// failing the test at a move that is not legal there. The game record slides
// as in a game, so the game may be of any length.
void replay(const std::string& fen, const std::vector<std::string>& moves);

// The FEN line that print_fen writes for the current position, without its
// line end.
std::string current_fen();

}  // namespace quor::test

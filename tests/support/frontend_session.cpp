/*
 * Runs a front end inside the test process by swapping the global input_stream for a temporary
 * file and capturing standard output. The run functions enter a directory, install the script, run
 * the loop and strip the expected opening text from the result. The remaining helpers build
 * diagrams, replay moves and read back the position, all on the same global game state.
 */
#include "tests/support/frontend_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/modes.h"
#include "board/fen.h"
#include "board/game_record.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "game/game.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "uci/uci.h"
#include "xboard/xboard.h"

namespace quor::test {

ScriptedInput::ScriptedInput(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  // Writing leaves the file position at the end; without the rewind the front end would read end
  // of file at once.
  std::rewind(file);
  file_ = file;
  input_stream = file;
}

// The order matters: the reader must finish and input_stream must point elsewhere before the file
// is closed.
ScriptedInput::~ScriptedInput() {
  wait_for_input_end();  // the input reader, if it ran, is done with the file
  input_stream = stdin;
  std::fclose(static_cast<std::FILE*>(file_));
}

namespace {

// Drops `prefix` from the front of `text`, failing the test if it is not there.
std::string after_prefix(const std::string& text, const std::string& prefix) {
  // Output shorter than the prefix counts as a mismatch too, and substr() below is then never
  // reached.
  if (text.compare(0, prefix.size(), prefix) != 0) {
    ADD_FAILURE() << "output does not begin with the expected start-up text:\n" << text;
    return text;
  }
  return text.substr(prefix.size());
}

}  // namespace

std::string run_console_in_process(const std::string& script, const std::string& working_dir) {
  WorkingDirectory here(working_dir);
  // Looked up after the directory change and before the run, since the start-up text to strip
  // depends on whether a book is there.
  const bool with_book = access("book.txt", R_OK) == 0;
  ScriptedInput input(script);
  const std::string output = captured_output([] { ::quor::run_program(); });
  return after_prefix(output, startup_text(with_book));
}

std::string run_xboard_in_process(const std::string& script, const std::string& working_dir) {
  WorkingDirectory here(working_dir);
  set_position(START_FEN);  // draws the hash keys once
  // The limits XBoard mode finds when entered from a freshly started console.
  reset_game_move_limits();
  ScriptedInput input(script);
  const std::string output = captured_output([] {
    // UCI mode carries on with the rest of the same script when XBoard mode hands over.
    if (xboard_loop() == Handover::TO_UCI) uci_loop();
  });
  return after_prefix(output, "\n");
}

std::string board_diagram(const std::vector<std::string>& ranks) {
  std::string text = "\n";
  for (int r = 0; r < 8; ++r) {
    // r = 0 gives '8' and r = 7 gives '1', so `ranks` must hold eight texts.
    text += char('8' - r);
    text += ' ';
    for (char square : ranks[r]) text += std::string(" ") + square;
    text += '\n';
  }
  return text + "\n   a b c d e f g h\n\n";
}

void replay(const std::string& fen, const std::vector<std::string>& moves) {
  set_position(fen);
  for (const std::string& text : moves) {
    const int index = match_move_text(text.c_str());
    // A failed ASSERT returns from replay() only: the position stays after the last good move and
    // the caller runs on.
    ASSERT_GE(index, 0) << text << " is not in the root list";
    ASSERT_TRUE(make_move(game.move_stack[index].move)) << text << " is not legal";
    forget_oldest_records();  // as the game does, so that a long game fits
    // The next text is matched against this list, so it has to belong to the new position.
    regenerate_root_list();
  }
}

std::string current_fen() {
  std::string line = captured_output([] { print_fen(); });
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::string start_diagram() {
  return board_diagram(
      {"rnbqkbnr", "pppppppp", "........", "........", "........", "........", "PPPPPPPP", "RNBQKBNR"});
}

}  // namespace quor::test

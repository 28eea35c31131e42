#include "console/console.h"

#include <cstdio>
#include <cstring>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/tables.h"
#include "book/book.h"
#include "console/console_play.h"
#include "console/thinking_table.h"
#include "game/bench.h"
#include "game/game.h"
#include "game/identity.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "text/words.h"

namespace quor {

namespace {

// What a command tells read_commands: GO_ON asks for another round, and each other value ends the
// loop with the Handover of the same name.
enum class Flow { GO_ON, END, TO_XBOARD, TO_UCI };

void print_banner() {
  std::printf("\n");
  std::printf("Quor %d, a chess engine for the text console\n", edition_number());
  std::printf("version 1, 10/79/12\n");
  std::printf("Written by the Quor developers\n");
  std::printf("Quor plays at this prompt, or under a front end in XBoard or UCI mode\n");
  std::printf("Edition %d of three; the editions differ in how they search captures\n", edition_number());
  std::printf("Free software: GNU GPL, version 3 or later\n");
  std::printf("\n\"help\" displays a list of commands.\n\n");
}

void print_help() {
  std::printf("on        - computer plays for the side to move\n");
  std::printf("off       - computer stops playing\n");
  std::printf("st n      - search for n seconds per move\n");
  std::printf("sd n      - search n ply per move\n");
  std::printf("level n   - play at about n Elo (level off: full strength)\n");
  std::printf("pace on   - a level takes a person's time on a clock (pace off: at once)\n");
  std::printf("undo      - takes back a move\n");
  std::printf("new       - starts a new game\n");
  std::printf("d         - display the board\n");
  std::printf("bench     - run the built-in benchmark\n");
  std::printf("bye, quit - exit the program\n");
  std::printf("xboard    - switch to XBoard mode\n");
  std::printf("uci       - switch to UCI mode\n");
  std::printf("sb s      - set board position using s (fen notation)\n");
  std::printf("fen       - print the board position as a fen string\n");
  std::printf("Enter moves in coordinate notation, e.g., e2e4, e7e8Q\n");
}

// "sb": the rest of the line, after the one blank that separates it from
// the command, is the FEN text. The whole line is consumed whatever its
// length, so nothing of it is read as further commands. The text is echoed,
// or refused when it describes a position no game could reach.
void command_sb() {
  char line[1024];
  read_rest_of_line(line, sizeof line);
  if (only_blanks(line)) {
    std::printf("Error (missing position): sb\n");
    return;
  }
  const char* fen = line + 1;
  if (!set_up_game(fen)) {
    std::printf("Error (illegal position): %s\n", fen);
    return;
  }
  // computer_side is left alone by this command: if the computer plays the side to move in the new
  // position, it moves before the next prompt.
  std::printf("%s\n", fen);
}

// Without the reset, a computer playing White would open the new game before the person could type
// anything.
void command_new() {
  start_new_game();
  computer_side = VACANT;
}

// The benchmark replaces the position, so the computer's colour is cleared lest it start a search
// of its own in the loop's next round.
Flow command_bench() {
  run_benchmark(console_table_report());
  computer_side = VACANT;
  return Flow::GO_ON;
}

struct Command {
  const char* word;
  Flow (*action)();
};

constexpr Command COMMANDS[] = {
    {"on", [] { return command_on(), Flow::GO_ON; }},
    {"off", [] { return command_off(), Flow::GO_ON; }},
    {"st", [] { return command_st() ? Flow::GO_ON : Flow::END; }},
    {"sd", [] { return command_sd() ? Flow::GO_ON : Flow::END; }},
    {"level", [] { return command_level() ? Flow::GO_ON : Flow::END; }},
    {"pace", [] { return command_pace() ? Flow::GO_ON : Flow::END; }},
    {"undo", [] { return command_undo(), Flow::GO_ON; }},
    {"fen", [] { return print_fen(), Flow::GO_ON; }},
    {"sb", [] { return command_sb(), Flow::GO_ON; }},
    {"new", [] { return command_new(), Flow::GO_ON; }},
    {"d", [] { return show_board(), Flow::GO_ON; }},
    {"help", [] { return print_help(), Flow::GO_ON; }},
    {"quit", [] { return Flow::END; }},
    {"bye", [] { return std::printf("Share and enjoy!\n"), Flow::END; }},
    {"bench", command_bench},
    {"xboard", [] { return Flow::TO_XBOARD; }},
    {"uci", [] { return Flow::TO_UCI; }},
};

// Words are compared whole and with case, so "d" shows the board while "d2d4" goes on to move
// entry.
Flow dispatch(const char* token) {
  for (const Command& command : COMMANDS)
    if (std::strcmp(token, command.word) == 0) return command.action();
  console_enter_move(token);
  return Flow::GO_ON;
}

Handover read_commands() {
  char token[256];
  for (;;) {
    // This cannot spin: a turn either plays a move, which gives the other side the move, or sets
    // computer_side to VACANT.
    if (computer_turn()) continue;
    std::printf("\nquor> ");
    // The prompt ends without a newline, so a line-buffered stdout could hold it back while the
    // program waits for input.
    std::fflush(stdout);
    if (!read_token(token, sizeof token)) return Handover::END;
    switch (dispatch(token)) {
      case Flow::GO_ON: break;
      case Flow::END: return Handover::END;
      case Flow::TO_XBOARD: return Handover::TO_XBOARD;
      case Flow::TO_UCI: return Handover::TO_UCI;
    }
  }
}

// The console's lines wait in the reader's queue, in order, also while the
// computer thinks; none of them ends a search, but the end of input does.
LineEffect line_during_search(const std::string&, int) { return LineEffect{}; }

bool no_last_line(const std::string&) { return false; }

}  // namespace

Handover console_loop() {
  print_banner();
  draw_hash_keys();
  setup_position(START_FEN);
  start_console_play();
  start_input_reader(InputRules{line_during_search, no_last_line, nullptr,
                                "Error (too much input waiting): lines dropped until Quor catches up\n"});
  const Handover next = read_commands();
  // XBoard and UCI mode go on with the reader and the lines it holds.
  if (next == Handover::END) stop_input_reader();
  return next;
}

}  // namespace quor

#include "uci/uci.h"

#include <cstdio>

#include "game/game.h"
#include "game/identity.h"
#include "input/input_reader.h"
#include "text/words.h"
#include "uci/uci_go.h"
#include "uci/uci_options.h"
#include "uci/uci_position.h"
#include "uci/uci_state.h"

namespace quor {

UciState uci;

void uci_write(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

namespace {

void say(const std::string& text) { uci_write("info string " + text); }

void command_uci(const std::string&) {
  uci_write("id name Quor " + std::to_string(edition_number()));
  uci_write("id author the Quor developers");
  write_uci_options();
  uci_write("uciok");
}

void command_ucinewgame(const std::string&) {
  start_new_game();
  uci.position = "startpos";
  uci.from_start_position = true;
}

void command_position(const std::string& arguments) {
  std::string fault, refused;
  if (!apply_position(arguments, &fault, &refused)) say(fault + "; the position stays as it was");
  if (!refused.empty()) say(refused + " refused; the position is the one before it");
}

void nothing(const std::string&) {}

struct Command {
  const char* word;
  void (*action)(const std::string& arguments);
};

// "stop" and "ponderhit" act on a running search, through the input reader;
// read when no search runs they are late, and do nothing. "quit" is the
// loop's own.
constexpr Command COMMANDS[] = {
    {"uci", command_uci},
    {"debug", nothing},
    {"isready", [](const std::string&) { uci_write("readyok"); }},
    {"setoption", uci_setoption},
    {"register", nothing},
    {"ucinewgame", command_ucinewgame},
    {"position", command_position},
    {"go", uci_go},
    {"stop", nothing},
    {"ponderhit", nothing},
    {"quit", nothing},
};

// While a search runs: "stop" ends it, "ponderhit" starts its clock and
// "isready" is answered at once; "quit" ends it and then the program. A new
// "go" (which a GUI should not send before the answer) ends it too and waits
// for its turn, with the lines after it. Every other line waits until the
// search has answered, but lets the lines behind it through: the protocol
// has "stop", "isready" and "ponderhit" act at once whatever came before
// them, and a search that runs until told ("go infinite") could not be told
// otherwise.
LineEffect line_during_search(const std::string& line, int) {
  std::string arguments;
  const std::string command = uci_command_of(line, &arguments);
  LineEffect effect;
  if (command == "stop" || command == "ponderhit" || command == "isready") effect.waits = false;
  effect.stops_search = command == "stop" || command == "quit" || command == "go";
  effect.starts_clock = command == "ponderhit";
  if (command == "isready") effect.answer = "readyok\n";
  effect.holds = effect.stops_search;
  return effect;
}

bool ends_uci_input(const std::string& line) {
  std::string arguments;
  return uci_command_of(line, &arguments) == "quit";
}

}  // namespace

std::string uci_command_of(const std::string& whole_line, std::string* arguments) {
  // A NUL ends the line's text: what follows it is no part of any command.
  const std::string line = whole_line.substr(0, whole_line.find('\0'));
  std::size_t at = 0;
  std::string word;
  while (next_word_at(line, &at, &word)) {
    for (const Command& c : COMMANDS) {
      if (word == c.word) {
        *arguments = line.substr(at);
        return word;
      }
    }
  }
  return "";
}

void uci_loop() {
  // The line end closes the console's prompt, so that the GUI's first line
  // begins with "id".
  uci_write("");
  start_new_game();
  uci = UciState{};
  static const std::string too_long =
      "info string input line longer than " + std::to_string(INPUT_LINE_LIMIT) + " characters: dropped\n";
  start_input_reader(InputRules{line_during_search, ends_uci_input, too_long.c_str(),
                                "info string too much input waiting: lines dropped until Quor catches up\n"});
  command_uci("");
  std::string line, arguments;
  while (take_input_line(&line)) {
    const std::string command = uci_command_of(line, &arguments);
    if (command == "quit") break;
    for (const Command& c : COMMANDS)
      if (command == c.word) c.action(arguments);
  }
  stop_input_reader();
}

}  // namespace quor

#include "uci/uci.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "game/game.h"
#include "game/identity.h"
#include "game/level_options.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "uci/uci_go.h"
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
  uci_write("option name OwnBook type check default false");
  uci_write("option name BookFile type string default book.txt");
  uci_write("option name Move Overhead type spin default " + std::to_string(DEFAULT_MOVE_OVERHEAD_MS) +
            " min 0 max " + std::to_string(MOVE_OVERHEAD_LIMIT_MS));
  uci_write("option name Ponder type check default false");
  for (const std::string& line : uci_play_option_lines()) uci_write(line);
  uci_write("uciok");
}

bool same_ignoring_case(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void open_book_file() {
  const bool none = uci.book_path.empty() || uci.book_path == "<empty>";
  if (none) {
    book_close();
    return;
  }
  if (!book_open_path(uci.book_path.c_str()))
    say("cannot read the book file " + uci.book_path + ": no book");
  else if (book_cut_short())
    say("the book file " + uci.book_path + " is too large: only its first " + std::to_string(BOOK_MAX_TEXT) +
        " bytes are used");
}

// A check option is "true" or "false"; any other value ("0", "on") is
// refused, and the option stays as it was.
void set_check_option(const std::string& name, const std::string& value, bool* option) {
  if (same_ignoring_case(value, "true") || same_ignoring_case(value, "false"))
    *option = same_ignoring_case(value, "true");
  else
    say(name + " takes true or false, not " + value);
}

// "setoption name NAME [value VALUE]". Names are matched without regard to
// case, as GUIs write them in either; options Quor does not have are
// passed over.
void command_setoption(const std::string& arguments) {
  const std::vector<std::string> words = words_of(arguments);
  std::string name;
  for (std::size_t i = 1; i < words.size() && words[0] == "name" && words[i] != "value"; ++i)
    name += (name.empty() ? "" : " ") + words[i];
  const std::string value = text_after_word(arguments, "value");
  std::string fault, clamped;
  if (set_play_option(name, value, &fault, &clamped)) {
    if (!fault.empty()) say(fault);
    if (!clamped.empty()) say(clamped);
  } else if (same_ignoring_case(name, "OwnBook")) {
    set_check_option(name, value, &uci.own_book);
  } else if (same_ignoring_case(name, "BookFile")) {
    uci.book_path = value;
    open_book_file();
  } else if (same_ignoring_case(name, "Move Overhead")) {
    std::int64_t ms;
    if (!number_word(value, &ms)) return say("Move Overhead needs a number of milliseconds");
    uci.move_overhead_ms = int(ms < 0 ? 0 : ms > MOVE_OVERHEAD_LIMIT_MS ? MOVE_OVERHEAD_LIMIT_MS : ms);
  } else if (same_ignoring_case(name, "Ponder")) {
    set_check_option(name, value, &uci.ponder);
  }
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
    {"setoption", command_setoption},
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

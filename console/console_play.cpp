#include "console/console_play.h"

#include <csignal>
#include <cstdint>
#include <cstdio>

#include "board/game_state.h"
#include "board/move_text.h"
#include "book/book.h"
#include "console/thinking_table.h"
#include "game/chosen_level.h"
#include "game/engine_options.h"
#include "game/game.h"
#include "game/move_entry_reply.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "search/clock.h"
#include "search/level.h"
#include "search/search.h"
#include "text/words.h"

namespace quor {

int computer_side = VACANT;

void start_console_play() {
  book_open();
  regenerate_root_list();
  reset_game_move_limits();
  computer_side = VACANT;
}

namespace {

// Ctrl-C while the computer thinks: it moves now, with the best move found so
// far. (A request is a lock-free atomic store, which a signal handler may make.)
extern "C" void move_now_on_interrupt(int) { request_search_stop(); }

// The computer's search reads input meanwhile, in order: what the person
// types waits for the move, and the end of input ends the search at once. The
// move found is played however the search ended.
bool listening_search(const SearchReport& report, const SearchLimits& limits) {
  begin_search_input();
  std::signal(SIGINT, move_now_on_interrupt);
  search_position(report, limits);
  std::signal(SIGINT, SIG_DFL);  // at the prompt, Ctrl-C leaves the program
  end_search_input();
  return true;
}

}  // namespace

bool computer_turn() {
  if (game.to_move != computer_side) return false;
  const auto announce = [](Move move) { std::printf("Computer's move: %s\n", move_to_text(move)); };
  if (take_engine_turn(console_table_report(), announce, listening_search) == EngineTurn::NO_LEGAL_MOVE) {
    std::printf("(no legal moves)\n");
    computer_side = VACANT;
  }
  return true;
}

void console_enter_move(const char* token) { enter_move_with_reply(token, token); }

void command_on() { computer_side = game.to_move; }

void command_off() { computer_side = VACANT; }

// Clearing computer_side keeps the computer from at once replaying a move of its own just taken
// back. A failure for any reason but dropped records prints nothing.
void command_undo() {
  if (take_back(1))
    computer_side = VACANT;
  else if (take_back_is_past_kept_records(1))
    std::printf("Error (no longer kept): undo\n");
}

namespace {

// The number after "st" or "sd" is read from the next token, wherever it
// stands, as a formatted read takes it: "9x" is 9, and "x" is the next
// token. A token without a number leaves the limits as they were.
NumberRead read_limit(std::int64_t* value) {
  char token[256];
  const NumberRead read = read_number(value, token, sizeof token);
  if (read == NumberRead::NOT_A_NUMBER) std::printf("Error (expected a number): %s\n", token);
  return read;
}

// Skips the blanks before the next token on the same line; false, with the
// line end left unread, when the line (or the input) ends first.
bool token_follows_on_line() {
  int c;
  do {
    c = take_input_char();
  } while (c != EOF && c != '\n' && is_blank(char(c)));
  untake_input_char(c);
  return c != EOF && c != '\n';
}

}  // namespace

// A token that is no number still returns true, so a typing slip does not end the session. The
// value is used only after NUMBER, as it is not initialised here.
bool command_st() {
  std::int64_t seconds;
  const NumberRead read = read_limit(&seconds);
  if (read == NumberRead::NUMBER) set_seconds_per_move(seconds);
  return read != NumberRead::END_OF_INPUT;
}

bool command_sd() {
  std::int64_t depth;
  const NumberRead read = read_limit(&depth);
  if (read == NumberRead::NUMBER) set_depth_limit(depth);
  return read != NumberRead::END_OF_INPUT;
}

// "level ELO" or "level off", on one line: a "level" alone says what it
// needs, rather than taking the next line's first word for its argument.
bool command_level() {
  char token[256];
  if (!token_follows_on_line()) {
    std::printf("Error (missing argument): level takes an Elo or off, as in \"level 1500\"\n");
    return true;
  }
  if (!read_token(token, sizeof token)) return false;
  std::string fault;
  if (std::string(token) == "off") {
    set_engine_option("UCI_LimitStrength", "false", &fault);
  } else if (!set_engine_option("UCI_Elo", token, &fault) || !fault.empty()) {
    std::printf("Error (expected a number or off): %s\n", token);
    return true;
  } else {
    set_engine_option("UCI_LimitStrength", "true", &fault);
  }
  if (play_rung_hundredths() == LEVEL_TOP_HUNDREDTHS)
    std::printf("Level: full strength\n");
  else
    std::printf("Level: %d Elo%s\n", engine_options.elo, level_table_provisional() ? " (provisional)" : "");
  return true;
}

bool command_pace() {
  char token[256];
  if (!read_token(token, sizeof token)) return false;
  const std::string word(token);
  std::string fault;
  if (word != "on" && word != "off") {
    std::printf("Error (expected on or off): %s\n", token);
    return true;
  }
  set_engine_option("Human Pace", word == "on" ? "true" : "false", &fault);
  std::printf("Pace: %s\n",
              engine_options.human_pace ? "a level takes a person's time on a clock" : "at once");
  return true;
}

}  // namespace quor

/*
 * Plays the game at the console for a person and the computer. A typed move or the computer's
 * reply goes through make_move and then after_move_steps, which rebuilds the root list that
 * enter_move matches the next typed move against. computer_side names the side the search plays
 * for, and VACANT means neither. The limit commands only store values in game.
 */
#include "main/console_play.h"

#include <cstdint>
#include <cstdio>

#include "board/game_state.h"
#include "board/make_move.h"
#include "book/book.h"
#include "main/game_moves.h"
#include "main/input.h"
#include "board/move_text.h"
#include "search/search.h"

namespace quor {

int computer_side = VACANT;

void start_console_play() {
  book_open();
  regenerate_root_list();
  game.time_budget_ms = DEFAULT_TIME_BUDGET_MS;
  game.depth_limit = DEFAULT_DEPTH_LIMIT;
  computer_side = VACANT;
}

// True means the turn was dealt with, even when no move was found; computer_side is then VACANT,
// so the finished game is not searched again.
bool computer_turn() {
  if (game.to_move != computer_side) return false;
  iterate_search(SEARCH_OUTPUT_TABLE);
  const Move move = game.pv_table[0][0];
  if (move.is_none()) {
    std::printf("(no legal moves)\n");
    computer_side = VACANT;
    return true;
  }
  std::printf("Computer's move: %s\n", move_to_text(move));
  if (make_move(move)) after_move_steps();
  return true;
}

void enter_move(const char* token) {
  const int index = match_move_text(token);
  if (index == BAD_MOVE_TEXT) {
    std::printf("Error (unknown command): %s\n", token);
  } else if (index == NO_MOVE_INDEX) {
    std::printf("Illegal move.\n");
  } else if (game_record_full()) {
    std::printf("Illegal move (game record full).\n");
  } else if (!make_move(game.move_stack[index].move)) {
    std::printf("Illegal move.\n");
  } else {
    after_move_steps();
  }
}

void command_on() { computer_side = game.to_move; }

void command_off() { computer_side = VACANT; }

void command_undo() {
  // With no move to take back, the computer's side stays as it was.
  if (game.game_ply == 0) return;
  unmake_move();
  computer_side = VACANT;
  regenerate_root_list();
}

namespace {

// The number after "st" or "sd" is the next token, wherever it stands. A
// token that is no number leaves the limits as they were.
enum class NumberRead { kNumber, kNotANumber, kEndOfInput };

NumberRead read_number(std::int64_t* value) {
  char token[256];
  if (!read_token(token, sizeof token)) return NumberRead::kEndOfInput;
  if (parse_integer(token, value)) return NumberRead::kNumber;
  std::printf("Error (expected a number): %s\n", token);
  return NumberRead::kNotANumber;
}

}  // namespace

// For example, 5 gives 5000 ms. The inner clamp keeps the product inside int64 and the outer one
// brings it back to int, so 3000000 seconds become 2147483647 ms.
bool command_st() {
  std::int64_t seconds;
  const NumberRead read = read_number(&seconds);
  if (read == NumberRead::kNumber) {
    // Clamped rather than wrapped: a huge number is a very long budget.
    game.time_budget_ms = clamp_to_int(clamp_to_int(seconds) * std::int64_t(1000));
    game.depth_limit = 32;
  }
  return read != NumberRead::kEndOfInput;
}

bool command_sd() {
  std::int64_t depth;
  const NumberRead read = read_number(&depth);
  if (read == NumberRead::kNumber) {
    game.depth_limit = clamp_to_int(depth);
    // Replaces the budget of an earlier st, which could otherwise end the search before this
    // depth.
    game.time_budget_ms = DEFAULT_TIME_BUDGET_MS;
  }
  return read != NumberRead::kEndOfInput;
}

}  // namespace quor

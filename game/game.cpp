#include "game/game.h"

#include <algorithm>
#include <string>

#include "board/attack.h"
#include "board/game_record.h"
#include "board/game_state.h"
#include "board/legality.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/side_swap.h"
#include "board/tables.h"
#include "book/book.h"
#include "game/chosen_level.h"
#include "game/engine_options.h"
#include "game/result.h"
#include "search/search.h"
#include "text/numbers.h"

namespace quor {

namespace {

SearchLimits move_limits;  // the game-move limits, see game_move_limits()
// The game moves' budget is a time ("st", a game clock), which full strength
// spends, rather than a depth: a level may then take a person's time.
bool moves_timed = false;

// How the front end set them: a depth limit and a time limit hold side by
// side, and a fixed time per move holds against the budgets of a game clock.
struct LimitSettings {
  bool depth_given = false;          // "sd" was given: its depth holds under any time limit
  bool fixed_time_per_move = false;  // "st" was given, and no clock since
};
LimitSettings limit_settings;

// A time limit: the budget, and as deep as it allows unless a depth was given.
void set_time_budget(int budget_ms) {
  move_limits.budget_ms = budget_ms;
  moves_timed = true;
  if (!limit_settings.depth_given) move_limits.depth = TIMED_DEPTH_LIMIT;
}

// After every move made in the game, a person's or the engine's: the oldest
// records go when the record has filled (so a game may run as long as it
// likes), then back to ply 0 and the root list of the new position. Between
// game moves game_ply thus stays below GAME_RECORD_SLIDE_AT, and the record
// has room for the next move, the result report's probe and a whole search
// (search/driver.cpp).
void after_game_move() {
  forget_oldest_records();
  regenerate_root_list();
}

bool plain_search(const SearchReport& report, const SearchLimits& limits) {
  search_position(report, limits);
  return true;
}

// The observer hears of each change, or refusal, before the caller does;
// each of these passes the result on.
MoveEntry told_move_entered(const char* text, MoveEntry entry) {
  if (game_observer) game_observer->move_entered(text, entry);
  return entry;
}
EngineTurn told_engine_moved(Move move, EngineTurn turn) {
  if (game_observer) game_observer->engine_moved(move);
  return turn;
}
bool told_taken_back(int count, bool taken) {
  if (game_observer) game_observer->taken_back(count, taken);
  return taken;
}
bool told_set_up(const char* fen, bool accepted) {
  if (game_observer) game_observer->set_up(fen, accepted);
  return accepted;
}
bool told_move_given(int side, bool given) {
  if (game_observer) game_observer->move_given(side, given);
  return given;
}

}  // namespace

const GameObserver* game_observer = nullptr;

void regenerate_root_list() {
  mark_search_root();
  generate_moves();
}

MoveEntry enter_move(const char* text) {
  const MoveEntry entry = enter_move_quietly(text);
  if (entry == MoveEntry::MADE) report_result();
  return entry;
}

MoveEntry enter_move_quietly(const char* text) {
  const int index = match_move_text(text);
  if (index == BAD_MOVE_TEXT) return told_move_entered(text, MoveEntry::NOT_A_MOVE);
  if (index == NO_MOVE_INDEX) return told_move_entered(text, MoveEntry::NOT_POSSIBLE);
  if (!make_move(game.move_stack[index].move)) return told_move_entered(text, MoveEntry::ILLEGAL);
  after_game_move();
  return told_move_entered(text, MoveEntry::MADE);
}

bool play_engine_move(const SearchReport& report, void (*announce)(Move move)) {
  return take_engine_turn(report, announce, plain_search) == EngineTurn::MOVED;
}

EngineTurn take_engine_turn(const SearchReport& report, void (*announce)(Move move),
                            bool (*search)(const SearchReport& report, const SearchLimits& limits)) {
  // The book answers at once, so no line can come before its move.
  const Move book_move = book_choose_move();
  if (book_move != BOOK_NO_MOVE) {
    game.pv_table[0][0] = book_move;
  } else {
    SearchLimits limits = move_limits;
    limits.lines = engine_options.multipv;
    limits.level = play_rung_hundredths();
    limits.human_pace = engine_options.human_pace && moves_timed;
    if (!search(report, limits)) return EngineTurn::ABANDONED;
  }
  const Move move = game.pv_table[0][0];
  if (move.is_none()) return told_engine_moved(move, EngineTurn::NO_LEGAL_MOVE);
  announce(move);
  if (make_move(move)) {
    after_game_move();
    report_result();
  }
  return told_engine_moved(move, EngineTurn::MOVED);
}

const SearchLimits& game_move_limits() { return move_limits; }

void reset_game_move_limits() {
  move_limits = SearchLimits{};
  limit_settings = LimitSettings{};
  moves_timed = false;
}

void set_depth_limit(std::int64_t plies) {
  move_limits.depth = clamp_to_int(plies);
  limit_settings.depth_given = true;
}

void set_seconds_per_move(std::int64_t seconds) {
  // Clamped rather than wrapped: a huge number is a very long budget.
  set_time_per_move_ms(clamp_to_int(clamp_to_int(seconds) * std::int64_t(1000)));
}

void set_time_per_move_ms(int ms) {
  set_time_budget(ms);
  limit_settings.fixed_time_per_move = true;
}

void set_move_budget_ms(int budget_ms) {
  if (!limit_settings.fixed_time_per_move) set_time_budget(budget_ms);
}

void end_fixed_time_per_move() { limit_settings.fixed_time_per_move = false; }

int clock_budget_ms(std::int64_t time_left, int unit_ms, std::int64_t increment_ms,
                    std::int64_t moves_to_go) {
  // A clock or increment of absurd size (a number token saturates near
  // 2^62) is pinned at 2^50 either way, far past what the int budget can
  // hold, so that the products below cannot overflow.
  constexpr std::int64_t LARGEST = INT64_C(1) << 50;
  time_left = std::clamp(time_left, -LARGEST, LARGEST);
  increment_ms = std::clamp(increment_ms, -LARGEST, LARGEST);
  if (moves_to_go < 1) moves_to_go = 1;
  const std::int64_t budget = time_left / moves_to_go * unit_ms + increment_ms;
  const std::int64_t half_the_clock = time_left * unit_ms / 2;
  return clamp_to_int(budget > half_the_clock ? half_the_clock : budget);
}

bool take_back(int count) {
  if (game.game_ply < count) return told_taken_back(count, false);
  for (int i = 0; i < count; ++i) unmake_move();
  regenerate_root_list();
  return told_taken_back(count, true);
}

bool take_back_is_past_kept_records(int count) { return game.game_ply < count && game.forgotten_plies > 0; }

void start_new_game() { set_up_game(START_FEN); }

bool set_up_game(const char* fen) {
  // The form and the chess, the same for every front end.
  if (!setup_position_if_possible(fen)) return told_set_up(fen, false);
  regenerate_root_list();
  return told_set_up(fen, true);
}

bool give_move_to(int side) {
  if (side != game.to_move && side_in_check(game.to_move)) return told_move_given(side, false);
  set_side_to_move(side);
  regenerate_root_list();
  return told_move_given(side, true);
}

}  // namespace quor

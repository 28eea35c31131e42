/*
 * Puts the engine's global `game` object, its clock and its book into a known state, then runs the
 * search or reads the root moves back. The setters write straight into that shared object, so a
 * test sets the position first and calls pretend_quiet_moves after it. A scripted clock stays
 * installed when its helper returns.
 */
#include "tests/support/search_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "book/book.h"
#include "search/search.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

std::vector<ClockReading> clock_script;
int clock_position = 0;

ClockReading scripted_reading() {
  // Past the end the index stays on the last entry while clock_position keeps counting: with 3
  // readings the fifth call serves index 2 and leaves the count at 5. The script must hold at
  // least one reading.
  const int i = clock_position < int(clock_script.size()) ? clock_position : int(clock_script.size()) - 1;
  ++clock_position;
  return clock_script[i];
}

}  // namespace

void fresh_search(const std::string& fen) {
  set_position(fen);
  std::memset(game.history_scores, 0, sizeof game.history_scores);
  std::memset(game.pv_table, 0, sizeof game.pv_table);
  game.on_pv_line = 0;
  game.node_count = 0;
  game.time_up = 0;
  game.search_start_ms = get_ms();
  // The sum is formed in unsigned arithmetic, where it wraps instead of overflowing a signed int;
  // 2^30 ms is about 12 days.
  game.search_deadline_ms = int(unsigned(game.search_start_ms) + (1u << 30));
}

void pretend_quiet_moves(int count) {
  for (int i = 0; i < count; ++i) game.game_record[i] = UndoRecord{};
  game.game_ply = count;
  game.fifty_count = count;
}

void use_clock_readings(const std::vector<ClockReading>& readings) {
  clock_script = readings;
  clock_position = 0;
  set_clock_source(scripted_reading);
}

void use_clock_ms(const std::vector<std::int64_t>& readings_ms) {
  std::vector<ClockReading> readings;
  for (std::int64_t ms : readings_ms) readings.push_back(ClockReading{ms / 1000, int(ms % 1000)});
  use_clock_readings(readings);
}

int clock_reads() { return clock_position; }

void open_book_text(const std::string& text) {
  const WorkingDirectory in_book_dir(make_book_dir(text));
  book_close();
  book_open();
  ASSERT_TRUE(book_is_open());
}

std::string run_search(const SearchReport& report, int depth_limit, int time_budget_ms) {
  SearchLimits limits;
  limits.depth = depth_limit;
  limits.budget_ms = time_budget_ms;
  return captured_output([&report, &limits] { iterate_search(report, limits); });
}

std::vector<std::string> legal_root_moves() {
  std::vector<std::string> moves;
  for (int i = game.ply_first[0]; i < game.ply_first[1]; ++i) {
    const Move move = game.move_stack[i].move;
    // A refused move is skipped without unmake_move; only an accepted one has to be taken back.
    if (!make_move(move)) continue;
    unmake_move();
    moves.push_back(move_to_text(move));
  }
  return moves;
}

}  // namespace quor::test

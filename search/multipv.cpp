#include "search/multipv.h"

#include <cstring>

#include "board/game_state.h"
#include "board/movegen.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "search/search.h"

namespace quor {

namespace {

// --- State of the search layer kept outside GameState ---
// What the single-line search has after line 1 of a depth, put back once
// the other lines of the depth are done: its history counts and its line
// (pv_table row 0, which the next depth follows). Every other row of the PV
// table is written before it is read at each node, so these two are all the
// later lines could leave behind.
std::int32_t saved_history[64][64];
Move saved_pv_row[MAX_SEARCH_PLY];
int saved_pv_end;

void save_single_line_state() {
  std::memcpy(saved_history, game.history_scores, sizeof saved_history);
  std::memcpy(saved_pv_row, game.pv_table[0], sizeof saved_pv_row);
  saved_pv_end = game.pv_end[0];
}

void restore_single_line_state() {
  std::memcpy(game.history_scores, saved_history, sizeof saved_history);
  std::memcpy(game.pv_table[0], saved_pv_row, sizeof saved_pv_row);
  game.pv_end[0] = saved_pv_end;
}

RootLine line_of_pv_row(int score) {
  RootLine line{};
  line.score = score;
  line.length = game.pv_end[0];
  for (int j = 0; j < line.length; ++j) line.moves[j] = game.pv_table[0][j];
  return line;
}

bool starts_with_one_of(const RootLine& line, const Move* moves, int count) {
  for (int i = 0; i < count; ++i)
    if (line.moves[0] == moves[i]) return true;
  return false;
}

// The line a later search of the root follows first: the best line of the
// depth before that starts with a move still to be searched. None (nothing
// to follow) when every such line starts with a move already taken.
void follow_best_remaining(const RootLines& before, const Move* taken, int taken_count) {
  game.on_pv_line = 0;
  for (int k = 0; k < before.count; ++k) {
    const RootLine& line = before.line[k];
    if (starts_with_one_of(line, taken, taken_count)) continue;
    for (int j = 0; j < line.length; ++j) game.pv_table[0][j] = line.moves[j];
    game.on_pv_line = 1;
    return;
  }
}

void report_root_line(const SearchReport& report, int depth, int number, int shown_lines,
                      const RootLine& line) {
  if (number > shown_lines) return;
  report_line(report, report.line_completed, depth, shown_lines > 1 ? number : 0, line.score, line.moves,
              line.length);
}

// One depth: line 1 as the single-line iteration, then each further line
// without the moves of the lines before. False when the clock (or a node
// limit, or a stop) ended the depth before all its lines were found.
bool search_depth_lines(const SearchReport& report, int depth, int line_count, int shown_lines,
                        const RootLines& before, RootLines* found) {
  // Step 1. Line 1: the single-line iteration, following its own line.
  found->depth = depth;
  found->count = 0;
  game.on_pv_line = 1;
  const int best_score = search_at_depth(-MATE_SCORE, MATE_SCORE, depth, 1);
  if (game.time_up) return false;
  found->count = 1;
  found->line[0] = line_of_pv_row(best_score);
  report_root_line(report, depth, 1, shown_lines, found->line[0]);
  if (line_count == 1) return true;

  // Step 2. The further lines, each searched with the full window on the
  // root moves the lines before have not taken.
  save_single_line_state();
  Move taken[MAX_ROOT_LINES];
  taken[0] = found->line[0].moves[0];
  bool complete = true;
  for (int k = 1; k < line_count; ++k) {
    exclude_root_moves(taken, k);
    follow_best_remaining(before, taken, k);
    const int score = search_at_depth(-MATE_SCORE, MATE_SCORE, depth, 1);
    if (game.time_up) {
      complete = false;
      break;
    }
    // Every legal root move raises the root's alpha from -MATE_SCORE, so
    // no line means no root move was left to search.
    if (game.pv_end[0] == 0) break;
    const int ceiling = found->line[k - 1].score;
    found->line[k] = line_of_pv_row(score < ceiling ? score : ceiling);
    found->count = k + 1;
    taken[k] = found->line[k].moves[0];
    report_root_line(report, depth, k + 1, shown_lines, found->line[k]);
  }

  // Step 3. Put back what the single-line search had after line 1, and the
  // search's root list the later lines cut down to the moves they searched
  // (the driver's fallback move reads it; the game's list beside it was
  // never touched).
  exclude_root_moves(nullptr, 0);
  restore_single_line_state();
  generate_moves();
  keep_allowed_root_moves();
  return complete;
}

}  // namespace

void deepen_root_lines(const SearchReport& report, int depth_limit, int line_count, int shown_lines,
                       RootLines* lines) {
  static RootLines found;  // the depth being searched; static: no room on the search's stack
  lines->depth = 0;
  lines->count = 0;
  for (int depth = 1; depth <= depth_limit; ++depth) {
    const bool complete = search_depth_lines(report, depth, line_count, shown_lines, *lines, &found);
    // Depth 1's lines are kept even when not all were found: they are all
    // there is.
    if (complete || depth == 1) *lines = found;
    if (!complete) return;
    if (is_mate_score(lines->line[0].score)) return;  // as the single-line search, on line 1's score
  }
}

}  // namespace quor

#include <cstring>

#include "board/game_record.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "book/book.h"
#include "eval/evaluate.h"
#include "search/clock.h"
#include "search/level_search.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "search/search.h"

namespace quor {

// A static score is never read as a mate.
static_assert(STATIC_SCORE_LIMIT <= MATE_BOUND, "static scores lie outside the mate range");

// A game's root stands below GAME_RECORD_SLIDE_AT records, and no node lies
// more than SEARCH_PLY_LIMIT + 1 plies below the root: no search of a game
// reaches GAME_PLY_LIMIT, so the tree of a long game is searched as fully
// as that of a short one.
static_assert(GAME_RECORD_SLIDE_AT + SEARCH_PLY_LIMIT <= GAME_PLY_LIMIT,
              "a search from a game's root stays clear of the game record's limit");

namespace {

// Deepens one ply at a time. Each iteration first follows the line of the
// one before, so its best move is searched first.
void deepen(const SearchReport& report, int depth_limit) {
  for (int depth = 1; depth <= depth_limit; ++depth) {
    game.on_pv_line = 1;
    const Move best_before = game.pv_table[0][0];
    const int length_before = depth > 1 ? game.pv_end[0] : 0;
    const int score = search_at_depth(-MATE_SCORE, MATE_SCORE, depth, 1);
    if (game.time_up) {
      // An iteration that completed no root move left row 0 of the PV as
      // the iteration before wrote it, but marked it empty as it began: its
      // length comes back, so that the answer keeps its line (the reply a
      // UCI GUI ponders on, XBoard's hint).
      if (game.pv_end[0] == 0) game.pv_end[0] = length_before;
      // The interrupted iteration is reported only when its completed root
      // moves found another best move (a UCI GUI takes the last line before
      // "bestmove" as the line of the move played, so that line must exist).
      if (game.pv_table[0][0] != best_before)
        report_line(report, report.interrupted_line, depth, 0, game.root_score, game.pv_table[0],
                    game.pv_end[0]);
      return;
    }
    report_line(report, report.line_completed, depth, 0, score, game.pv_table[0], game.pv_end[0]);
    if (is_mate_score(score)) return;  // a mate was found
  }
}

}  // namespace

void iterate_search(const SearchReport& report, const SearchLimits& limits) {
  // The book answers first, and then nothing else is touched.
  const Move book_move = book_choose_move();
  game.pv_table[0][0] = book_move;
  if (book_move != BOOK_NO_MOVE) return;
  search_position(report, limits);
}

void search_position(const SearchReport& report, const SearchLimits& limits) {
  // Step 1. Clock, counters and a clean slate for the PV and history tables.
  // Several lines or a level below the top search the root their own way,
  // a level within its node budget too.
  const bool single_line = searches_one_line(limits);
  mark_search_root();
  start_search_clock(single_line ? limits : limits_at_level(limits));
  restrict_root_moves(limits.root_moves, limits.root_move_count);
  begin_search_root_list();
  std::memset(game.pv_table, 0, sizeof game.pv_table);
  std::memset(game.history_scores, 0, sizeof game.history_scores);
  if (report.search_started) report.search_started();

  // Step 2. Iterative deepening. Every root move that completes raises the
  // root's alpha (all its scores lie inside the window), so from the first
  // one on the best move so far stands in pv_table[0][0]. A level leaves the
  // line it chose there.
  if (single_line)
    deepen(report, limits.depth);
  else
    deepen_at_level(report, limits);

  // Step 3. No root move was completed: the depth limit is below 1, or the
  // clock ran out inside the first root move of the first iteration. A side
  // that has a legal move still plays one: the first legal move of the game's
  // root list, in generation order, when no search ran, else of the search's
  // root list as it stands: the move the search was working on when it
  // stopped. At a root beyond
  // GAME_PLY_LIMIT (evaluated statically; no game gets there), none.
  // That move is reported with the position's static score, at depth 0 as
  // no ply was completed (a UCI GUI expects a score before every answer).
  if (!search_listed_root_moves()) end_search_root_list();
  if (game.pv_table[0][0].is_none() && game.game_ply <= GAME_PLY_LIMIT) {
    game.pv_table[0][0] = first_legal_root_move();
    if (report.unsearched_answer && !game.pv_table[0][0].is_none())
      report_line(report, report.unsearched_answer, 0, 0, evaluate(), game.pv_table[0], 1);
  }

  // Step 4. Nothing the search was told or asked outlives it, and the
  // game's root list is ply 0's again.
  end_search_root_list();
  restrict_root_moves(nullptr, 0);
  finish_search_clock();
}

}  // namespace quor

#include "search/level_search.h"

#include <algorithm>

#include "board/game_state.h"
#include "search/clock.h"
#include "search/level.h"
#include "search/level_pace.h"
#include "search/multipv.h"
#include "search/report.h"

namespace quor {

static_assert(SearchLimits{}.level == LEVEL_TOP_HUNDREDTHS, "limits play at full strength unless told");

namespace {

int clamp_lines(int lines) { return std::clamp(lines, 1, MAX_ROOT_LINES); }

// The chosen line becomes the search's answer and its line.
void put_in_pv_row(const RootLine& line) {
  for (int j = 0; j < line.length; ++j) game.pv_table[0][j] = line.moves[j];
  game.pv_end[0] = line.length;
}

}  // namespace

bool searches_one_line(const SearchLimits& limits) {
  return clamp_lines(limits.lines) == 1 && level_settings(limits.level).full_strength;
}

SearchLimits limits_at_level(const SearchLimits& limits) {
  SearchLimits own = limits;
  const LevelSettings level = level_settings(limits.level);
  // A node limit of 0 means none, so it is tested apart: rung 10's budget of 47000 replaces 0 or
  // 60000, but a limit of 30000 stands.
  if (!level.full_strength && (own.node_limit == 0 || level.node_budget < own.node_limit))
    own.node_limit = level.node_budget;
  return own;
}

void deepen_at_level(const SearchReport& report, const SearchLimits& limits) {
  static RootLines lines;  // static: no room for them on the search's stack
  const LevelSettings level = level_settings(limits.level);
  const int shown = clamp_lines(limits.lines);
  const int level_lines = level.full_strength ? 1 : draw_level_lines(level, level_seed());
  const int searched = level.full_strength || level_lines < shown ? shown : clamp_lines(level_lines);
  deepen_root_lines(report, limits.depth, searched, shown, &lines);
  if (level.full_strength || lines.count == 0) return;
  const int chosen = choose_level_line(lines, level, level_seed());
  put_in_pv_row(lines.line[chosen]);
  // The answer waits for its pace only now, the nodes all spent.
  if (limits.human_pace && limits.ponder_budget_ms < 0)
    pause_search_until(
        paced_answer_ms(limits.budget_ms, limits.level, judge_move_difficulty(lines, chosen), level_seed()));
  // The played line comes last, just before the answer.
  const RootLine& played = lines.line[chosen];
  report_line(report, report.played_line, lines.depth, shown > 1 ? chosen + 1 : 0, played.score, played.moves,
              played.length);
}

}  // namespace quor

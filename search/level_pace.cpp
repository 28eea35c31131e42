#include "search/level_pace.h"

#include <cmath>

#include "board/attack.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "search/level.h"

namespace quor {

namespace {

constexpr int A_PAWN = MATERIAL_VALUE[PAWN];

// The share of full strength's time at rung 0, and what it gains up to the top.
constexpr double SHARE_AT_BOTTOM = 0.35;
constexpr double SHARE_GAINED_TO_TOP = 0.25;

// The spread of a person's time over moves of the same kind.
constexpr double SPREAD_LOW = 0.8;
constexpr double SPREAD_HIGH = 1.25;

double difficulty_factor(MoveDifficulty difficulty) {
  switch (difficulty) {
    case MoveDifficulty::FORCED: return 0.12;
    case MoveDifficulty::RECAPTURE: return 0.3;
    case MoveDifficulty::CLEAR: return 0.55;
    case MoveDifficulty::PLAIN: return 1.0;
    case MoveDifficulty::SHARP: return 1.5;
  }
  return 1.0;
}

// The chosen move takes back on the square where the last game move took.
bool is_recapture(Move move) {
  if (game.game_ply == 0) return false;
  const UndoRecord& last = game.game_record[game.game_ply - 1];
  return last.captured != VACANT && move.to_sq == last.move.to_sq &&
         game.sq_color[move.to_sq] == game.waiting;
}

int lines_close_to_best(const RootLines& lines) {
  int close = 0;
  for (int k = 1; k < lines.count; ++k)
    if (lines.line[0].score - lines.line[k].score <= A_PAWN / 4) ++close;
  return close;
}

}  // namespace

MoveDifficulty judge_move_difficulty(const RootLines& lines, int chosen) {
  if (lines.count < 2) return MoveDifficulty::FORCED;
  const int best = lines.line[0].score;
  const int margin = best - lines.line[1].score;
  if (chosen == 0 && margin >= A_PAWN && is_recapture(lines.line[0].moves[0]))
    return MoveDifficulty::RECAPTURE;
  const int static_gap = best - evaluate();
  if (side_in_check(game.to_move) || lines_close_to_best(lines) >= 2 || static_gap > 3 * A_PAWN / 2 ||
      static_gap < -3 * A_PAWN / 2)
    return MoveDifficulty::SHARP;
  if (chosen == 0 && margin >= 2 * A_PAWN) return MoveDifficulty::CLEAR;
  return MoveDifficulty::PLAIN;
}

int paced_answer_ms(int budget_ms, int rung_hundredths, MoveDifficulty difficulty, std::uint64_t seed) {
  if (budget_ms <= 0) return 0;
  const int rung = rung_hundredths < 0                      ? 0
                   : rung_hundredths > LEVEL_TOP_HUNDREDTHS ? LEVEL_TOP_HUNDREDTHS
                                                            : rung_hundredths;
  const double share = SHARE_AT_BOTTOM + SHARE_GAINED_TO_TOP * rung / LEVEL_TOP_HUNDREDTHS;
  // A uniform draw in [0, 1) from the random number's top 53 bits.
  const double draw = double(seed >> 11) * (1.0 / 9007199254740992.0);
  const double spread = SPREAD_LOW + (SPREAD_HIGH - SPREAD_LOW) * draw;
  const double ms = budget_ms * share * difficulty_factor(difficulty) * spread;
  return ms >= budget_ms ? budget_ms : int(std::lround(ms));
}

}  // namespace quor

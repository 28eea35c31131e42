// Playing strength below the full: a fixed ladder of rungs 0..20. Rung 20 is
// full strength, the search untouched. A lower rung searches several root
// lines under a node budget that shrinks geometrically down the ladder, then
// chooses among the lines at random, weighted by their scores, so that a weak
// rung plays the plausible moves a weak player considers and sometimes the
// worse of them, not random moves. The node budget makes a rung's strength
// nearly the same at any time control that lets it spend the budget; on a
// faster clock the clock ends its search first. What each rung is worth in
// Elo is measured, not chosen: search/level_table.h.
#pragma once

#include <cstdint>

#include "search/multipv.h"

namespace quor {

constexpr int LEVEL_TOP = 20;  // full strength
constexpr int LEVEL_TOP_HUNDREDTHS = LEVEL_TOP * 100;

// How a level plays.
struct LevelSettings {
  bool full_strength;        // rung 20: the search as it is, none of the rest applies
  std::int64_t node_budget;  // nodes per move, all lines and depths together
  int lines;                 // root lines searched and chosen among, 1..MAX_ROOT_LINES, ...
  int other_lines;           // ... or, on other_lines_percent of the moves, this many: the
  int other_lines_percent;   // count of the rung above, drawn afresh for every move
  int temperature;           // search units (a pawn is 90): a line this much worse than the
                             // best has 1/e of its weight
  int max_loss;              // a line worse than the best by more is never chosen
};

// The settings at a rung given in hundredths (0..2000, clamped). Between two
// rungs the node budget is interpolated geometrically, the temperature and
// the allowed loss linearly. A whole number of lines cannot be interpolated,
// so the count is drawn for each move between the two rungs' counts, the
// upper rung's taken on as many moves in a hundred as the rung's hundredths
// past the lower one: the strength then rises smoothly between two rungs
// whose counts differ rather than jumping halfway. Only 2000 is full strength.
LevelSettings level_settings(int rung_hundredths);

// The root lines a level searches on one move: settings.lines, or
// settings.other_lines on other_lines_percent moves in a hundred, as `seed`
// draws.
int draw_level_lines(const LevelSettings& settings, std::uint64_t seed);

// One row of the calibrated table (search/level_table.h): a rung and the
// Elo measured for it, with the error bar of that measurement (95%; 0 while
// the table is provisional).
struct LevelTableRow {
  int rung;
  int elo;
  int error_elo;
};

// The Elo range the table covers: rung 0's and rung 20's.
int level_elo_min();
int level_elo_max();
// True while the table is the provisional one, not yet measured.
bool level_table_provisional();

// The rung, in hundredths, whose interpolated Elo is `elo`: rung 0 at or
// below the table's lowest Elo, 2000 (full strength) at or above its top.
int rung_for_elo(int elo);

// The index of the line a level plays among `lines` (best first, scores in
// order): line k has weight exp(-(best - score_k) / temperature), lines that
// lose more than max_loss none; `seed` draws the choice. 0 when lines has
// fewer than two lines.
int choose_level_line(const RootLines& lines, const LevelSettings& settings, std::uint64_t seed);

// A seed for choose_level_line from the clock's nanoseconds, different on
// every call.
std::uint64_t level_seed();

}  // namespace quor

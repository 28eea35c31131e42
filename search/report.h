// How a search tells whoever started it what it found: the search knows no
// protocol, and each front end writes the lines in its own words. A report
// is a few plain functions; one left null is an event nobody wants to hear.
// They are called once per completed iteration (or root line), never inside
// the tree.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

// One line of the search's thinking.
struct ReportedLine {
  int depth;           // plies searched; 0 when no ply was completed
  int multipv;         // the line's number when several are shown, else 0
  int score;           // in the search's units, for the side to move
  std::int64_t nodes;  // visited since the search started
  int elapsed_ms;      // since the search started; 0 unless the report reads the clock
  const Move* moves;   // the line, first the root move
  int length;
};

struct SearchReport {
  // The search starts (after its clock and tables are set up).
  void (*search_started)() = nullptr;
  // An iteration completed, or one of its root lines (MultiPV).
  void (*line_completed)(const ReportedLine& line) = nullptr;
  // The clock ended an iteration whose completed root moves found another
  // best move than the iteration before: the line of the move the search
  // now answers with, at the interrupted depth.
  void (*interrupted_line)(const ReportedLine& line) = nullptr;
  // No ply was completed and the search answers with the first legal move:
  // that move at depth 0 with the position's static score.
  void (*unsearched_answer)(const ReportedLine& line) = nullptr;
  // A level below full strength chose the line it plays, one of the lines
  // of the deepest depth it completed (often not the best): that line, with
  // its own score, after every other line of the search. A GUI takes the
  // last line before the move for the line of the move played.
  void (*played_line)(const ReportedLine& line) = nullptr;
  // The lines carry the time spent, a clock reading for each line. A
  // report that shows no time leaves the clock alone: every reading is a
  // call to the clock's source, which tests replace with a fixed sequence.
  bool reads_clock = false;
};

// A search that tells nobody anything.
inline constexpr SearchReport SILENT_REPORT{};

// The moves of a line from the current position up to the first that ends
// the game in a draw by the fifty-move rule or a third repetition (that
// move included): the search scores a repetition of the line's own
// positions as a draw without playing the rest, and a GUI takes moves past a
// drawn position for moves of a game that is already over. The whole
// length when no move draws. The position is left as it was.
int line_length_to_draw(const Move* moves, int length);

// Calls `write`, one of `report`'s functions (when it is there), with the
// line, cut where it reaches a draw (line_length_to_draw), the node count
// and, when the report reads the clock, the time of the running search.
void report_line(const SearchReport& report, void (*write)(const ReportedLine& line), int depth, int multipv,
                 int score, const Move* moves, int length);

}  // namespace quor

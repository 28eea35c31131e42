/*
 * Packs a searched line for a front end's callback, first replaying its moves on the shared game
 * state to find where a draw cuts it short.
 */
#include "search/report.h"

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/repetition.h"
#include "search/clock.h"

namespace quor {

int line_length_to_draw(const Move* moves, int length) {
  int played = 0;
  bool drawn = false;
  while (played < length && !drawn && make_move(moves[played])) {
    ++played;
    drawn = game.fifty_count >= FIFTY_MOVE_LIMIT || count_rule_repetitions(3) == 2;
  }
  // A move that make_move refuses is not counted, so it is not unmade here; it ends the replay
  // undrawn, and the full length is returned.
  for (int i = 0; i < played; ++i) unmake_move();
  return drawn ? played : length;
}

void report_line(const SearchReport& report, void (*write)(const ReportedLine& line), int depth, int multipv,
                 int score, const Move* moves, int length) {
  if (!write) return;
  const std::int64_t nodes = game.node_count;
  const int ms = report.reads_clock ? elapsed_ms(game.search_start_ms, get_ms()) : 0;
  write(ReportedLine{depth, multipv, score, nodes, ms, moves, line_length_to_draw(moves, length)});
}

}  // namespace quor

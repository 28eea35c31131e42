/*
 * Tests for a missing legal move first, so mate on the board outranks a draw by repetition or by
 * the fifty-move count.
 */
#include "game/result.h"

#include <cstdio>

#include "board/attack.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/repetition.h"

namespace quor {

void report_result() {
  if (first_legal_root_move().is_none()) {
    // The side to move is the one without a move, so in check it has lost.
    if (!side_in_check(game.to_move))
      std::printf("1/2-1/2 {Stalemate}\n");
    else if (game.to_move == WHITE)
      std::printf("0-1 {Black mates}\n");
    else
      std::printf("1-0 {White mates}\n");
  } else if (count_rule_repetitions(3) == 2) {  // the third occurrence; a fourth is not reported
    std::printf("1/2-1/2 {Draw by repetition}\n");
  } else if (game.fifty_count >= FIFTY_MOVE_LIMIT) {
    std::printf("1/2-1/2 {Draw by fifty move rule}\n");
  }
}

}  // namespace quor

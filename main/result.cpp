/*
 * Prints a result line if the current position ends the game, testing for mate or stalemate before
 * the draws. It needs the ply 0 move list to belong to this position.
 */
#include "main/result.h"

#include <cstdio>

#include "board/attack.h"
#include "board/game_state.h"
#include "board/make_move.h"

namespace quor {

namespace {

// Listed moves may be illegal, so they are tried until make_move accepts one, which is taken back.
bool has_legal_move() {
  for (int i = 0; i < game.ply_first[1]; ++i) {
    if (make_move(game.move_stack[i].move)) {
      unmake_move();
      return true;
    }
  }
  return false;
}

}  // namespace

// Counts earlier occurrences only: 2 means the position now stands for the third time.
int repetition_count() {
  int count = 0;
  for (int i = game.game_ply - game.fifty_count; i < game.game_ply; ++i)
    if (game.game_record[i].prev_hash == game.hash_key) ++count;
  return count;
}

void report_result() {
  if (!has_legal_move()) {
    if (!side_in_check(game.to_move))
      std::printf("1/2-1/2 {Stalemate}\n");
    else if (game.to_move == WHITE)
      std::printf("0-1 {Black mates}\n");
    else
      std::printf("1-0 {White mates}\n");
  } else if (repetition_count() == 2) {
    std::printf("1/2-1/2 {Draw by repetition}\n");
  } else if (game.fifty_count >= 100) {
    std::printf("1/2-1/2 {Draw by fifty move rule}\n");
  }
}

}  // namespace quor

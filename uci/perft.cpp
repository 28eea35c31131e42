/*
 * Counts the leaves of the legal move tree and prints them for each root move. print_perft_divide
 * caps the depth, makes each root move and lets count_leaves recurse below it on the shared game
 * state, where every move made is taken back. A requested stop ends the loops of both.
 */
#include "uci/perft.h"

#include <cinttypes>
#include <cstdio>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "game/game.h"
#include "search/clock.h"

namespace quor {

namespace {

// The move lists hold MAX_SEARCH_PLY plies, and each ply made takes a game
// record.
int deepest_perft() {
  const int record_room = GAME_RECORD_SIZE - 1 - game.game_ply;
  return record_room < MAX_SEARCH_PLY - 2 ? record_room : MAX_SEARCH_PLY - 2;
}

}  // namespace

std::uint64_t count_leaves(int depth) {
  if (depth == 0) return 1;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  std::uint64_t leaves = 0;
  for (int i = first; i < end && !search_stop_requested(); ++i) {
    // A move that make_move rejects is skipped without unmake_move.
    if (!make_move(game.move_stack[i].move)) continue;
    leaves += count_leaves(depth - 1);
    unmake_move();
  }
  return leaves;
}

void print_perft_divide(int depth) {
  if (depth > deepest_perft()) depth = deepest_perft();
  // With no depth left the root itself is the one leaf, as in count_leaves(0).
  std::uint64_t total = depth <= 0 ? 1 : 0;
  if (depth > 0) {
    regenerate_root_list();
    for (int i = game.ply_first[0]; i < game.ply_first[1] && !search_stop_requested(); ++i) {
      const Move move = game.move_stack[i].move;
      if (!make_move(move)) continue;
      const std::uint64_t leaves = count_leaves(depth - 1);
      unmake_move();
      // The stop may have cut this move's count short, so it is neither printed nor added.
      if (search_stop_requested()) break;
      std::printf("%s: %" PRIu64 "\n", move_to_text(move), leaves);
      total += leaves;
    }
    regenerate_root_list();
  }
  if (search_stop_requested())
    std::printf("info string perft stopped\n");
  else
    std::printf("\nNodes searched: %" PRIu64 "\n", total);
  std::fflush(stdout);
}

}  // namespace quor

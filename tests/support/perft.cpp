#include "tests/support/perft.h"

#include <gtest/gtest.h>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "tests/support/board_helpers.h"

namespace quor::test {

std::uint64_t perft(int depth, bool check_restore) {
  if (depth == 0) return 1;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  std::uint64_t leaves = 0;
  for (int i = first; i < end; ++i) {
    const Move move = game.move_stack[i].move;
    PositionSnapshot before;
    if (check_restore) before = PositionSnapshot::take();
    if (!make_move(move)) {
      if (check_restore) {
        EXPECT_TRUE(before == PositionSnapshot::take()) << "refused " << move_to_text(move);
      }
      continue;
    }
    if (check_restore) {
      EXPECT_EQ(game.hash_key, hash_of_position()) << "after " << move_to_text(move);
    }
    leaves += perft(depth - 1, check_restore);
    unmake_move();
    if (check_restore) {
      EXPECT_TRUE(before == PositionSnapshot::take()) << "take-back of " << move_to_text(move);
    }
  }
  return leaves;
}

std::vector<std::pair<std::string, std::uint64_t>> divide(int depth) {
  std::vector<std::pair<std::string, std::uint64_t>> counts;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  for (int i = first; i < end; ++i) {
    const Move move = game.move_stack[i].move;
    if (!make_move(move)) continue;
    const std::uint64_t leaves = perft(depth - 1);
    unmake_move();
    counts.emplace_back(move_to_text(move), leaves);
  }
  return counts;
}

std::string divide_text(int depth) {
  std::string text;
  for (const auto& [move, leaves] : divide(depth)) text += move + " " + std::to_string(leaves) + "\n";
  return text;
}

}  // namespace quor::test

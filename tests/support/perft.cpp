/*
 * Runs the engine's perft, optionally with hooks that verify each make and take-back along the
 * way. The hooks share one array of snapshots indexed by game.search_ply: one is stored before a
 * move is tried, then compared after a refusal or a take-back, when the ply must again be the
 * same. The divide functions collect the counts through a callback instead.
 */
#include "tests/support/perft.h"

#include <gtest/gtest.h>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/move_text.h"
#include "board/perft.h"
#include "tests/support/board_helpers.h"

namespace quor::test {

namespace {

// The position before the move being tried at each ply.
PositionSnapshot before_move_at[MAX_SEARCH_PLY];

void snapshot_before(Move) { before_move_at[game.search_ply] = PositionSnapshot::take(); }

void check_make(Move move, bool made) {
  if (!made) {
    EXPECT_TRUE(before_move_at[game.search_ply] == PositionSnapshot::take())
        << "refused " << move_to_text(move);
    return;
  }
  // An accepted move has changed the board, so no snapshot applies; the stored key is compared
  // with one computed from the position.
  EXPECT_EQ(game.hash_key, hash_of_position()) << "after " << move_to_text(move);
}

void check_take_back(Move move) {
  EXPECT_TRUE(before_move_at[game.search_ply] == PositionSnapshot::take())
      << "take-back of " << move_to_text(move);
}

void add_count(Move move, std::uint64_t leaves, void* context) {
  // The cast must name exactly the vector type whose address divide() passes as context.
  static_cast<std::vector<std::pair<std::string, std::uint64_t>>*>(context)->emplace_back(move_to_text(move),
                                                                                          leaves);
}

}  // namespace

std::uint64_t perft(int depth, bool check_restore) {
  if (!check_restore) return quor::perft(depth);
  PerftWatch watch;
  watch.before_move = snapshot_before;
  watch.after_make = check_make;
  watch.after_take_back = check_take_back;
  return quor::perft(depth, watch);
}

std::vector<std::pair<std::string, std::uint64_t>> divide(int depth) {
  std::vector<std::pair<std::string, std::uint64_t>> counts;
  perft_divide(depth, add_count, &counts);
  return counts;
}

std::string divide_text(int depth) {
  std::string text;
  for (const auto& [move, leaves] : divide(depth)) text += move + " " + std::to_string(leaves) + "\n";
  return text;
}

}  // namespace quor::test

#include "tests/support/perft.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "main/move_text.h"

namespace quor::test {

namespace {

// The fields a take-back must restore exactly.
struct Snapshot {
  int sq_color[64], sq_piece[64];
  int to_move, waiting, castle_rights, ep_square, fifty_count, game_ply, search_ply;
  std::uint32_t hash_key;

  static Snapshot take() {
    Snapshot s;
    std::memcpy(s.sq_color, game.sq_color, sizeof s.sq_color);
    std::memcpy(s.sq_piece, game.sq_piece, sizeof s.sq_piece);
    s.to_move = game.to_move, s.waiting = game.waiting, s.castle_rights = game.castle_rights;
    s.ep_square = game.ep_square, s.fifty_count = game.fifty_count;
    s.game_ply = game.game_ply, s.search_ply = game.search_ply, s.hash_key = game.hash_key;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return std::memcmp(sq_color, o.sq_color, sizeof sq_color) == 0 &&
           std::memcmp(sq_piece, o.sq_piece, sizeof sq_piece) == 0 && to_move == o.to_move &&
           waiting == o.waiting && castle_rights == o.castle_rights && ep_square == o.ep_square &&
           fifty_count == o.fifty_count && game_ply == o.game_ply && search_ply == o.search_ply &&
           hash_key == o.hash_key;
  }
};

}  // namespace

std::uint64_t perft(int depth, bool check_restore) {
  if (depth == 0) return 1;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  std::uint64_t leaves = 0;
  for (int i = first; i < end; ++i) {
    const Move move = game.move_stack[i].move;
    Snapshot before;
    if (check_restore) before = Snapshot::take();
    if (!make_move(move)) {
      if (check_restore) {
        EXPECT_TRUE(before == Snapshot::take()) << "refused " << move_to_text(move);
      }
      continue;
    }
    if (check_restore) {
      EXPECT_EQ(game.hash_key, hash_of_position()) << "after " << move_to_text(move);
    }
    leaves += perft(depth - 1, check_restore);
    unmake_move();
    if (check_restore) {
      EXPECT_TRUE(before == Snapshot::take()) << "take-back of " << move_to_text(move);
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

}  // namespace quor::test

#include "board/perft.h"

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/movegen.h"

namespace quor {

namespace {

bool stopped(const PerftWatch& watch) { return watch.stopped && watch.stopped(); }

// The count, with the watch's hooks called when WATCHED; the plain count
// (the speed tool's, the tests') calls none. The last ply counts the moves
// make_move accepts without a call below them.
template <bool WATCHED>
std::uint64_t count_leaves(int depth, const PerftWatch& watch) {
  if (depth <= 0) return 1;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  std::uint64_t leaves = 0;
  for (int i = first; i < end; ++i) {
    if constexpr (WATCHED)
      if (stopped(watch)) break;
    const Move move = game.move_stack[i].move;
    if constexpr (WATCHED)
      if (watch.before_move) watch.before_move(move);
    const bool made = make_move(move);
    if constexpr (WATCHED)
      if (watch.after_make) watch.after_make(move, made);
    if (!made) continue;
    leaves += depth == 1 ? 1 : count_leaves<WATCHED>(depth - 1, watch);
    unmake_move();
    if constexpr (WATCHED)
      if (watch.after_take_back) watch.after_take_back(move);
  }
  return leaves;
}

}  // namespace

std::uint64_t perft(int depth) { return count_leaves<false>(depth, PerftWatch{}); }

std::uint64_t perft(int depth, const PerftWatch& watch) { return count_leaves<true>(depth, watch); }

// The move lists hold MAX_SEARCH_PLY plies, and each ply made takes a game
// record.
int deepest_perft() {
  const int record_room = GAME_RECORD_SIZE - 1 - game.game_ply;
  return record_room < MAX_SEARCH_PLY - 2 ? record_room : MAX_SEARCH_PLY - 2;
}

std::uint64_t perft_divide(int depth, DivideReport report, void* context, const PerftWatch& watch) {
  if (depth <= 0) return 1;
  generate_moves();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  std::uint64_t total = 0;
  for (int i = first; i < end && !stopped(watch); ++i) {
    const Move move = game.move_stack[i].move;
    if (watch.before_move) watch.before_move(move);
    const bool made = make_move(move);
    if (watch.after_make) watch.after_make(move, made);
    if (!made) continue;
    const std::uint64_t leaves = perft(depth - 1, watch);
    unmake_move();
    if (watch.after_take_back) watch.after_take_back(move);
    if (stopped(watch)) break;
    report(move, leaves, context);
    total += leaves;
  }
  return total;
}

}  // namespace quor

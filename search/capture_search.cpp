#include "board/edition.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/clock.h"
#include "search/move_order.h"
#include "search/pv.h"
#include "search/search.h"
#include "search/see.h"

namespace quor {

namespace {

// Edition 2's capture search passes over what scores below this: its losing
// captures (on the base 900000) and en-passant captures (scored by history).
constexpr int LOWEST_SEARCHED_CAPTURE_SCORE = 1000000;

// Edition 1 searches every capture. Edition 2 passes over what its move
// ordering marked as losing (and en-passant captures, scored by history);
// edition 3 over the captures that the static exchange finds losing.
bool passes_capture_filter(const ScoredMove& entry) {
  if constexpr (kEdition == 2) {
    return entry.score >= LOWEST_SEARCHED_CAPTURE_SCORE;
  } else if constexpr (kEdition == 3) {
    return static_exchange(game.to_move, entry.move.to_sq, entry.move.from_sq) >= 0;
  } else {
    return true;
  }
}

}  // namespace

int capture_search(int alpha, int beta) {
  // Step 1. Count the node; look at the clock every 1024 nodes (search/clock.h).
  if ((++game.node_count & clock_poll_mask) == 0) check_clock();
  game.pv_end[game.search_ply] = game.search_ply;

  // Step 2. Too deep in the search or in the game record: evaluate.
  if (game.search_ply > SEARCH_PLY_LIMIT || game.game_ply > GAME_PLY_LIMIT) return evaluate();

  // Step 3. Stand pat: the side to move may decline every capture.
  const int static_score = evaluate();
  if (static_score >= beta) return beta;
  if (static_score > alpha) alpha = static_score;

  // Step 4. The captures, best ordering score first.
  generate_captures();
  if (game.on_pv_line) promote_pv_move();
  const int end = game.ply_first[game.search_ply + 1];
  for (int i = game.ply_first[game.search_ply]; i < end; ++i) {
    pick_next_move(i);
    if (!passes_capture_filter(game.move_stack[i])) continue;
    if (!make_move(game.move_stack[i].move)) continue;
    const int score = -capture_search(-beta, -alpha);
    unmake_move();
    if (game.time_up) return 0;
    if (score > alpha) {
      if (score >= beta) return beta;
      alpha = score;
      store_pv_move(game.move_stack[i].move);
    }
  }
  return alpha;
}

}  // namespace quor

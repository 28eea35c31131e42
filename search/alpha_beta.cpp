#include "board/attack.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "board/repetition.h"
#include "board/side_swap.h"
#include "eval/evaluate.h"
#include "search/clock.h"
#include "search/move_order.h"
#include "search/pv.h"
#include "search/root_moves.h"
#include "search/search.h"

namespace quor {

namespace {

// History counts grow by the depth of every move that raises alpha; in a
// long analysis a popular move could pass the int range. They stop where the
// PV bonus can still be added to them.
constexpr int HISTORY_CAP = 0x7FFFFFFF - PV_MOVE_BONUS;

void credit_history(Move move, int depth) {
  std::int32_t& h = game.history_scores[move.from_sq][move.to_sq];
  h = h > HISTORY_CAP - depth ? HISTORY_CAP : h + depth;
}

// Null move: let the opponent move twice in a row. If even that leaves this
// side at beta or above, a real move will too. Returns 1 for a cut-off,
// -1 when the clock ran out, 0 to go on with the normal search.
int null_move_cutoff(int beta, int depth) {
  const NullMoveUndo undo = make_null_move();
  const int reduced_depth = depth <= 6 ? depth - 3 : depth - 4;
  const int score = -search_at_depth(-beta, -beta + 1, reduced_depth, 0);
  unmake_null_move(undo);
  if (game.time_up) return -1;
  return score >= beta ? 1 : 0;
}

int no_legal_move_score(bool in_check) { return in_check ? game.search_ply - MATE_SCORE : 0; }

}  // namespace

int search_at_depth(int alpha, int beta, int depth, int null_ok) {
  return depth > 0 ? alpha_beta(alpha, beta, depth, null_ok) : capture_search(alpha, beta);
}

int alpha_beta(int alpha, int beta, int depth, int null_ok) {
  // Step 1. Count the node; look at the clock every 1024 nodes (search/clock.h).
  if ((++game.node_count & clock_poll_mask) == 0) check_clock();
  game.pv_end[game.search_ply] = game.search_ply;

  // Step 2. Below the root: a repeated position is a draw; too deep, evaluate.
  if (game.search_ply != 0) {
    if (count_repetitions(1) != 0) return 0;  // one earlier occurrence is enough
    if (game.search_ply > SEARCH_PLY_LIMIT) return evaluate();
  }

  // Step 3. The game record is nearly full: evaluate.
  if (game.game_ply > GAME_PLY_LIMIT) return evaluate();

  // Step 4. Check extension; no null move in check.
  const bool in_check = side_in_check(game.to_move);
  if (in_check) {
    ++depth;
  } else if (depth > 1 && null_ok && game.search_ply != 0) {
    // Step 5. Null move.
    const int null_result = null_move_cutoff(beta, depth);
    if (null_result < 0) return 0;
    if (null_result > 0) return beta;
  }

  // Step 6. Generate (at the root, only the moves the search may try), and
  // bring the previous iteration's PV move to the front.
  generate_moves();
  if (game.search_ply == 0) keep_allowed_root_moves();
  if (game.on_pv_line) promote_pv_move();
  const int first = game.ply_first[game.search_ply];
  const int end = game.ply_first[game.search_ply + 1];
  if (first == end) return no_legal_move_score(in_check);

  // Step 7. Try the moves, best ordering score first.
  bool any_legal = false;
  for (int i = first; i < end; ++i) {
    pick_next_move(i);
    if (!make_move(game.move_stack[i].move)) continue;
    any_legal = true;
    const int score = -search_at_depth(-beta, -alpha, depth - 1, 1);
    unmake_move();
    if (game.time_up) return 0;
    if (score > alpha) {
      // Credited before the beta test: a cut-off move earns history too.
      credit_history(game.move_stack[i].move, depth);
      if (score >= beta) return beta;
      alpha = score;
      store_pv_move(game.move_stack[i].move);
      if (game.search_ply == 0) game.root_score = alpha;  // for the report of an interrupted iteration
    }
  }

  // Step 8. Mate or stalemate, then the fifty-move rule.
  if (!any_legal) return no_legal_move_score(in_check);
  if (game.fifty_count >= FIFTY_MOVE_LIMIT) return 0;
  return alpha;
}

}  // namespace quor

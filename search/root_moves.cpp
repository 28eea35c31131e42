#include "search/root_moves.h"

#include <array>

#include "board/game_state.h"

namespace quor {

namespace {

std::array<Move, MOVE_LIST_ROOM> allowed_moves;
int allowed_count = 0;  // 0: no restriction
std::array<Move, MOVE_LIST_ROOM> excluded_moves;
int excluded_count = 0;

bool is_allowed(Move move) {
  for (int i = 0; i < excluded_count; ++i)
    if (excluded_moves[i] == move) return false;
  if (allowed_count == 0) return true;
  for (int i = 0; i < allowed_count; ++i)
    if (allowed_moves[i] == move) return true;
  return false;
}

}  // namespace

void restrict_root_moves(const Move* moves, int count) {
  allowed_count = 0;
  for (int i = 0; i < count && allowed_count < MOVE_LIST_ROOM; ++i) allowed_moves[allowed_count++] = moves[i];
}

void exclude_root_moves(const Move* moves, int count) {
  excluded_count = 0;
  for (int i = 0; i < count && excluded_count < MOVE_LIST_ROOM; ++i)
    excluded_moves[excluded_count++] = moves[i];
}

void keep_allowed_root_moves() {
  if (allowed_count == 0 && excluded_count == 0) return;
  // The root list is ply 0's: it runs from ply_first[0] to ply_first[1].
  int kept = game.ply_first[0];
  for (int i = game.ply_first[0]; i < game.ply_first[1]; ++i)
    if (is_allowed(game.move_stack[i].move)) game.move_stack[kept++] = game.move_stack[i];
  game.ply_first[1] = kept;
}

}  // namespace quor

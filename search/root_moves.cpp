#include "search/root_moves.h"

#include <array>

#include "board/debug_check.h"
#include "board/game_state.h"

namespace quor {

namespace {

std::array<Move, MOVE_LIST_ROOM> allowed_moves;
int allowed_count = 0;  // 0: no restriction
std::array<Move, MOVE_LIST_ROOM> excluded_moves;
int excluded_count = 0;

// The game's root list while a search lists its own beside it.
int game_list_first = 0;
int game_list_end = 0;
bool root_listed = false;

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

void begin_search_root_list() {
  game_list_first = game.ply_first[0];
  game_list_end = game.ply_first[1];
  // The game's list is one list: the search keeps the room of MAX_SEARCH_PLY
  // lists above it (MOVE_STACK_SIZE).
  QUOR_EXPECT(game_list_first >= 0 && game_list_end >= game_list_first &&
              game_list_end <= game_list_first + MOVE_LIST_ROOM);
  game.ply_first[0] = game.ply_first[1] = game_list_end;
  root_listed = false;
}

void end_search_root_list() {
  game.ply_first[0] = game_list_first;
  game.ply_first[1] = game_list_end;
}

bool search_listed_root_moves() { return root_listed; }

void keep_allowed_root_moves() {
  root_listed = true;
  if (allowed_count == 0 && excluded_count == 0) return;
  // The search's root list is ply 0's: it runs from ply_first[0] to
  // ply_first[1], beside the game's.
  int kept = game.ply_first[0];
  for (int i = game.ply_first[0]; i < game.ply_first[1]; ++i)
    if (is_allowed(game.move_stack[i].move)) game.move_stack[kept++] = game.move_stack[i];
  game.ply_first[1] = kept;
}

}  // namespace quor

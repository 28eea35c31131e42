/*
 * Turns the outcome of a typed move into its printed answer; a move that was made prints nothing
 * here, as enter_move has already reported any result.
 */
#include "game/move_entry_reply.h"

#include <cstdio>

#include "game/game.h"

namespace quor {

bool enter_move_with_reply(const char* text, const char* shown) {
  switch (enter_move(text)) {
    case MoveEntry::NOT_A_MOVE: std::printf("Error (unknown command): %s\n", shown); break;
    case MoveEntry::NOT_POSSIBLE:
    case MoveEntry::ILLEGAL: std::printf("Illegal move.\n"); break;
    case MoveEntry::MADE: return true;
  }
  return false;
}

}  // namespace quor

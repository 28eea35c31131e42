// The root moves a search may try (UCI's "go searchmoves"). Without a
// restriction every root move is searched and nothing here touches the tree.
#pragma once

#include "board/types.h"

namespace quor {

// Only these root moves are searched (moves of the current position's root
// list); a count of 0 lifts the restriction. The list is state of the search
// layer kept outside GameState: the driver sets it from a search's limits
// when the search starts and lifts it when the search ends. It holds at
// most MOVE_LIST_ROOM moves.
void restrict_root_moves(const Move* moves, int count);

// Called by the search right after it generates the root list: drops the
// root moves outside the restriction, if there is one.
void keep_allowed_root_moves();

}  // namespace quor

// The root moves a search may try (UCI's "go searchmoves"), and the ones it
// passes over (the best moves of the earlier lines when the search looks for
// several lines). Without either every root move is searched and nothing
// here touches the tree.
#pragma once

#include "board/types.h"

namespace quor {

// Only these root moves are searched (moves of the current position's root
// list); a count of 0 lifts the restriction. The list is state of the search
// layer kept outside GameState: the driver sets it from a search's limits
// when the search starts and lifts it when the search ends. It holds at
// most MOVE_LIST_ROOM moves.
void restrict_root_moves(const Move* moves, int count);

// From the next search of the root on, these root moves are passed over as
// well (within the restriction, if any); a count of 0 passes over none. The
// list is state of the search layer kept outside GameState, set and cleared
// by the search for several lines (search/multipv.cpp); it holds at most
// MOVE_LIST_ROOM moves.
void exclude_root_moves(const Move* moves, int count);

// The search lists the root moves it may try beside the game's root list,
// not in it: from begin_search_root_list on, ply 0's list starts where the
// game's root list ends, so the search generates, cuts down and reorders
// its own copy and the game's list stays as the game made it.
// end_search_root_list makes the game's list ply 0's again. The two indices
// of the game's list are state of the search layer kept outside GameState.
void begin_search_root_list();
void end_search_root_list();

// True once the search listed its root moves since begin_search_root_list.
bool search_listed_root_moves();

// Called by the search right after it generates the root list: drops the
// root moves outside the restriction and the ones passed over, if any.
void keep_allowed_root_moves();

}  // namespace quor

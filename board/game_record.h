// The game record of a game of any length. It holds GAME_RECORD_SIZE
// records, a game may run longer, and only the recent records matter: a
// position before the last capture or pawn move can never recur, and once a
// hundred half-moves have passed without one the fifty-move rule applies
// whatever else happened. So when a game move fills the record to
// GAME_RECORD_SLIDE_AT, the oldest GAME_RECORD_SLIDE_BY records are
// forgotten and the game goes on with the rest.
#pragma once

#include "board/repetition.h"
#include "board/types.h"

namespace quor {

// A game move that brings game_ply to this many records starts a slide.
constexpr int GAME_RECORD_SLIDE_AT = 300;
// The records a slide forgets, the oldest first.
constexpr int GAME_RECORD_SLIDE_BY = 100;

// After a slide every record since the last capture or pawn move is still
// there while the fifty-move rule has not been reached: repetitions are
// found exactly as in a short game, and only a repetition older than the
// fifty-move rule itself can be missed.
static_assert(GAME_RECORD_SLIDE_AT - GAME_RECORD_SLIDE_BY >= FIFTY_MOVE_LIMIT,
              "a slide keeps every record the repetition rule needs before the fifty-move rule");
static_assert(GAME_RECORD_SLIDE_BY > 0 && GAME_RECORD_SLIDE_AT <= GAME_RECORD_SIZE,
              "a slide makes room inside the record");

// Called by the game after every move made in the game, at the root and
// never in a search. When game_ply has reached GAME_RECORD_SLIDE_AT, the
// oldest GAME_RECORD_SLIDE_BY records are dropped: the rest move to the
// front of game_record, game_ply drops by as many and forgotten_plies grows
// by as many. The position, its hash and the fifty-move count stay; the
// moves forgotten can no longer be taken back. Below the mark nothing
// changes.
void forget_oldest_records();

// True when the game began at the standard start position (White to move,
// every castling right, no en-passant square, fifty-move count 0) and the
// record still holds every move since then: then the moves of game_record
// from 0 to game_ply are the whole game. False after any other set-up (a FEN
// text, a side given the move) and once a slide has forgotten records,
// which no take-back brings back. The opening book asks this: its lines are
// games from the start.
bool record_is_game_from_start();

}  // namespace quor

#include "game/score_units.h"

#include "search/search.h"

namespace quor {

namespace {

constexpr int PAWN_IN_SEARCH = 90;
constexpr int PAWN_IN_CENTIPAWNS = 100;

}  // namespace

int score_in_centipawns(int score) {
  const int scaled = score * PAWN_IN_CENTIPAWNS;
  const int half = PAWN_IN_SEARCH / 2;
  return scaled >= 0 ? (scaled + half) / PAWN_IN_SEARCH : -((-scaled + half) / PAWN_IN_SEARCH);
}

// The side to move mates on its own moves, at odd plies: ply 1 is a mate in
// one move. It is mated on the opponent's, at even plies: ply 2 is being
// mated in one move.
int mate_in_moves(int score) {
  if (score > 0) return (MATE_SCORE - score + 1) / 2;
  return -((MATE_SCORE + score) / 2);
}

}  // namespace quor

#include "search/score_units.h"

#include "search/search.h"

namespace quor {

namespace {

constexpr int kPawnInSearch = 90;
constexpr int kPawnInCentipawns = 100;
constexpr int kXboardMate = 100000;

}  // namespace

bool is_mate_score(int score) { return score > MATE_BOUND || score < -MATE_BOUND; }

int score_in_centipawns(int score) {
  const int scaled = score * kPawnInCentipawns;
  const int half = kPawnInSearch / 2;
  return scaled >= 0 ? (scaled + half) / kPawnInSearch : -((-scaled + half) / kPawnInSearch);
}

// The side to move mates on its own moves, at odd plies: ply 1 is a mate in
// one move. It is mated on the opponent's, at even plies: ply 2 is being
// mated in one move.
int mate_in_moves(int score) {
  if (score > 0) return (MATE_SCORE - score + 1) / 2;
  return -((MATE_SCORE + score) / 2);
}

int xboard_score(int score) {
  if (!is_mate_score(score)) return score_in_centipawns(score);
  const int moves = mate_in_moves(score);
  return score > 0 ? kXboardMate + moves : -kXboardMate + moves;
}

}  // namespace quor

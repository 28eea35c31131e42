// A level's pace: how long a level below full strength takes over a move
// when it plays on a clock, so that its answer comes as a person's would and
// not the instant its small search is done. The pause adds no nodes: the
// rung's search and its choice are made first, exactly as without it, and
// then the answer waits until the paced moment, or until the search is told
// to stop (search/clock.h).
//
// The moment is a share of what full strength would spend on the move (the
// search's clock budget: full strength deepens until that is spent). The
// share grows with the rung, from 35% at rung 0 to about 59% at rung 19, as
// a stronger player looks longer, and it is scaled by how hard the move
// looked after the search:
//
//   forced    one legal move                                  x 0.12
//   recapture taking back on the square just taken on, when
//             nothing else comes within a pawn of it          x 0.3
//   clear     the best move a good two pawns ahead of the next x 0.55
//   plain     anything else                                    x 1
//   sharp     in check with a choice of replies, several moves
//             within a quarter pawn of the best, or a score a
//             pawn and a half away from the static one         x 1.5
//
// then spread at random by 0.8 to 1.25, and held to the budget: never more
// than full strength would take.
#pragma once

#include <cstdint>

#include "search/multipv.h"

namespace quor {

enum class MoveDifficulty { FORCED, RECAPTURE, CLEAR, PLAIN, SHARP };

// How hard the move of `chosen` among `lines` (a level's lines, best first)
// looked, judged on the board at the search's root: whether the side to move
// is in check, what the last game move took, and the static score.
MoveDifficulty judge_move_difficulty(const RootLines& lines, int chosen);

// The milliseconds after the search's start at which a level at
// `rung_hundredths` (search/level.h) answers a move of `difficulty` when
// full strength would spend `budget_ms`; `seed` draws the spread. Never more
// than budget_ms, never below 0.
int paced_answer_ms(int budget_ms, int rung_hundredths, MoveDifficulty difficulty, std::uint64_t seed);

}  // namespace quor

// Alpha-beta search and capture search, both fail-hard negamax on the one
// shared board, and the search driver with iterative deepening.
#pragma once

#include "search/limits.h"
#include "search/report.h"

namespace quor {

constexpr int MATE_SCORE = 10000;     // a side mated at ply p scores p - 10000
constexpr int MATE_BOUND = 9000;      // scores beyond +-9000 are mates: deepening stops
constexpr int SEARCH_PLY_LIMIT = 30;  // nodes beyond this ply evaluate statically
constexpr int GAME_PLY_LIMIT = 398;   // nodes beyond this game ply evaluate statically

// True for a score that is a mate, for either side.
constexpr bool is_mate_score(int score) { return score < -MATE_BOUND || score > MATE_BOUND; }

// Chooses a move for the side to move: a book move when the book has one,
// otherwise search_position. The move is left in pv_table[0][0]; the
// position is unchanged. The book answers BOOK_NO_MOVE (all bits set) when
// it has no move, and then the search runs and overwrites it.
void iterate_search(const SearchReport& report, const SearchLimits& limits);

// Iterative deepening on the position under `limits`, without asking the book (an analysis, or a front end
// that decides about the book itself); what it finds goes to `report`. The answer, in pv_table[0][0], is the
// best move of the last completed iteration, or of the root moves that an interrupted one completed; when no
// root move was completed (a depth limit below 1, or the time spent inside the first one), the first legal
// move of the root list. It is 0 only when the side to move has no legal move, or at a root with game_ply
// beyond GAME_PLY_LIMIT, which evaluates statically (no game reaches it: the game record slides long before,
// board/game_record.h).
void search_position(const SearchReport& report, const SearchLimits& limits);

// alpha_beta for depth > 0, else capture_search.
int search_at_depth(int alpha, int beta, int depth, int null_ok);

// Full-width search to `depth` plies with check extension, null move,
// history ordering and PV following.
int alpha_beta(int alpha, int beta, int depth, int null_ok);

// Stand pat or try the captures and promotions, with the edition's filter.
int capture_search(int alpha, int beta);

}  // namespace quor

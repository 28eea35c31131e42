#include "eval/pawn_structure.h"

#include <cstdio>
#include <cstdlib>

#include "board/bitboard.h"
#include "board/game_state.h"
#include "eval/evaluate.h"
#include "eval/pst.h"

namespace quor {

PawnStructure pawn_slots[PAWN_SLOTS];
static_assert(sizeof(PawnStructure) == 64, "a pawn structure is one cache line");

namespace {

// A king on the first file of each zone stands for the zone.
constexpr int ZONE_FILE[KING_ZONES] = {0, 3, 4, 5};

// The rearmost pawn of each colour on each file (entry file + 1; entries 0
// and 9 are empty border files): the largest row for White, the smallest
// for Black, 0 and 7 for a file without one.
void fill_rear_pawn_rows(Bitboard white, Bitboard black) {
  for (int f = 0; f < 10; ++f) {
    game.rear_pawn_row[WHITE][f] = 0;
    game.rear_pawn_row[BLACK][f] = 7;
  }
  while (white) {
    const Square sq = pop_first_square(white);
    int& rear = game.rear_pawn_row[WHITE][column_of(sq) + 1];
    if (row_of(sq) > rear) rear = row_of(sq);
  }
  while (black) {
    const Square sq = pop_first_square(black);
    int& rear = game.rear_pawn_row[BLACK][column_of(sq) + 1];
    if (row_of(sq) < rear) rear = row_of(sq);
  }
}

// A rook's file bonus, from the scratch just filled: a file without an own
// pawn is half-open, and open when it has no enemy pawn either.
int rook_file_bonus(int color, int file) {
  const int no_own_pawn = color == WHITE ? 0 : 7, no_enemy_pawn = 7 - no_own_pawn;
  if (game.rear_pawn_row[color][file + 1] != no_own_pawn) return 0;
  return game.rear_pawn_row[color ^ 1][file + 1] == no_enemy_pawn ? BONUS_ROOK_OPEN : BONUS_ROOK_HALF_OPEN;
}

// Everything of the structure but its key, from the scratch just filled.
void compute_terms(PawnStructure& s) {
  int white_terms = 0, black_terms = 0;
  for (Bitboard set = s.pawns[WHITE]; set;) white_terms += eval_pawn<WHITE>(pop_first_square(set));
  for (Bitboard set = s.pawns[BLACK]; set;) black_terms += eval_pawn<BLACK>(pop_first_square(set));
  s.pawn_terms[WHITE] = std::int16_t(white_terms);
  s.pawn_terms[BLACK] = std::int16_t(black_terms);
  for (int zone = 0; zone < KING_ZONES; ++zone) {
    s.king_surroundings[WHITE][zone] = std::int8_t(king_surroundings<WHITE>(ZONE_FILE[zone]));
    s.king_surroundings[BLACK][zone] = std::int8_t(king_surroundings<BLACK>(ZONE_FILE[zone]));
  }
  for (int color = WHITE; color <= BLACK; ++color)
    for (int file = 0; file < 8; ++file)
      s.rook_file_bonus[color][file] = std::int8_t(rook_file_bonus(color, file));
}

}  // namespace

#ifdef QUOR_CHECKED
namespace {
bool same_terms(const PawnStructure& a, const PawnStructure& b) {
  for (int color = WHITE; color <= BLACK; ++color) {
    if (a.pawn_terms[color] != b.pawn_terms[color]) return false;
    for (int file = 0; file < 8; ++file)
      if (a.rook_file_bonus[color][file] != b.rook_file_bonus[color][file]) return false;
    for (int zone = 0; zone < KING_ZONES; ++zone)
      if (a.king_surroundings[color][zone] != b.king_surroundings[color][zone]) return false;
  }
  return true;
}

}  // namespace

// A structure found for the pawns on the board must equal one computed
// afresh from them, and so must every king zone stand for its files.
void check_kept_structure(const PawnStructure& kept, Bitboard white, Bitboard black) {
  PawnStructure fresh{};
  fresh.pawns[WHITE] = white;
  fresh.pawns[BLACK] = black;
  fill_rear_pawn_rows(white, black);
  compute_terms(fresh);
  bool zones_agree = true;
  for (int file = 0; file < 8; ++file)
    zones_agree = zones_agree &&
                  king_surroundings<WHITE>(file) == kept.king_surroundings[WHITE][KING_ZONE_OF_FILE[file]] &&
                  king_surroundings<BLACK>(file) == kept.king_surroundings[BLACK][KING_ZONE_OF_FILE[file]];
  if (!same_terms(fresh, kept) || !zones_agree) {
    std::fprintf(stderr, "pawn structure check failed: the kept terms differ from a fresh computation\n");
    std::abort();
  }
}
#endif

const PawnStructure& fill_pawn_structure(PawnStructure& s, Bitboard white, Bitboard black) {
  s.pawns[WHITE] = white;
  s.pawns[BLACK] = black;
  s.filled = true;
  fill_rear_pawn_rows(white, black);
  compute_terms(s);
  return s;
}

// Doubled: another own pawn behind this one; isolated: no own pawn on
// either neighbouring file; backward: behind the rearmost pawns of both
// neighbours; passed: no enemy pawn in front on the three files. Rows are
// the side's own (own_row), so the rules read the same for both colours.
template <int Color>
int eval_pawn(int sq) {
  const int f = column_of(sq), r = own_row<Color>(row_of(sq));
  const auto own = [f](int at) { return own_row<Color>(game.rear_pawn_row[Color][f + at]); };
  const auto enemy = [f](int at) { return own_row<Color>(game.rear_pawn_row[Color ^ 1][f + at]); };
  int term = PST_PAWN[Color == WHITE ? sq : MIRROR_SQUARE[sq]];
  if (own(1) > r) term -= PENALTY_DOUBLED;
  if (own(0) == 0 && own(2) == 0)
    term -= PENALTY_ISOLATED;
  else if (own(0) < r && own(2) < r)
    term -= PENALTY_BACKWARD;
  if (enemy(0) >= r && enemy(1) >= r && enemy(2) >= r) term += (7 - r) * BONUS_PASSED_PER_ROW;
  return term;
}

template int eval_pawn<WHITE>(int);
template int eval_pawn<BLACK>(int);

}  // namespace quor

// The middlegame king term: on a wing, the pawn shelter of the wing's three
// files; in the centre, the files around the king that have no pawn at all.
// The sum fades with the opponent's pieces, full weight at 3100.
#include "board/game_state.h"
#include "eval/evaluate.h"

namespace quor {

// Shelter of a file for the king of `Color`: the own pawn unmoved on its
// second rank costs nothing, one step forward 10, further 20, none at all 25;
// no enemy pawn on the file (half-open for the enemy) costs 15, an enemy pawn
// on our third rank 10, on our fourth 5.
template <int Color>
int shelter_file(int i) {
  int term;
  switch (own_row<Color>(game.rear_pawn_row[Color][i])) {
    case 6: term = 0; break;
    case 5: term = -10; break;
    case 0: term = -25; break;
    default: term = -20; break;
  }
  switch (own_row<Color>(game.rear_pawn_row[Color ^ 1][i])) {
    case 7: term -= 15; break;
    case 5: term -= 10; break;
    case 4: term -= 5; break;
    default: break;
  }
  return term;
}

// King on a, b or c: the a- and b-files in full and c half; on f, g or h:
// h and g in full and f half; on d or e: 10 for each pawnless file at or
// beside the king.
template <int Color>
int king_surroundings(int king_file) {
  if (king_file <= 2) return shelter_file<Color>(1) + shelter_file<Color>(2) + shelter_file<Color>(3) / 2;
  if (king_file >= 5) return shelter_file<Color>(8) + shelter_file<Color>(7) + shelter_file<Color>(6) / 2;
  int term = 0;
  for (int i = king_file; i <= king_file + 2; ++i)
    if (game.rear_pawn_row[WHITE][i] == 0 && game.rear_pawn_row[BLACK][i] == 7)
      term -= KING_OPEN_FILE_PENALTY;
  return term;
}

template int shelter_file<WHITE>(int);
template int shelter_file<BLACK>(int);
template int king_surroundings<WHITE>(int);
template int king_surroundings<BLACK>(int);

}  // namespace quor

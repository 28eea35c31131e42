// The middlegame king term: on a wing, the pawn shelter of the wing's three
// files; in the centre, the files around the king that have no pawn at all.
// The sum fades with the opponent's pieces, full weight at 3100.
#include "board/game_state.h"
#include "eval/evaluate.h"

namespace quor {

namespace {

// King on a, b or c: the a- and b-files in full and c half; on f, g or h:
// h and g in full and f half; on d or e: 10 for each pawnless file at or
// beside the king.
template <int (*ShelterFile)(int)>
int surroundings(int king_file) {
  if (king_file <= 2) return ShelterFile(1) + ShelterFile(2) + ShelterFile(3) / 2;
  if (king_file >= 5) return ShelterFile(8) + ShelterFile(7) + ShelterFile(6) / 2;
  int term = 0;
  for (int i = king_file; i <= king_file + 2; ++i)
    if (game.rear_pawn_row[WHITE][i] == 0 && game.rear_pawn_row[BLACK][i] == 7)
      term -= KING_OPEN_FILE_PENALTY;
  return term;
}

}  // namespace

// Shelter of a file for the White king: the own pawn unmoved on its second
// rank costs nothing, one step forward 10, further 20, none at all 25; no
// enemy pawn on the file (half-open for Black) costs 15, an enemy pawn on
// our third rank 10, on our fourth 5.
int white_shelter_file(int i) {
  int term;
  switch (game.rear_pawn_row[WHITE][i]) {
    case 6: term = 0; break;
    case 5: term = -10; break;
    case 0: term = -25; break;
    default: term = -20; break;
  }
  switch (game.rear_pawn_row[BLACK][i]) {
    case 7: term -= 15; break;
    case 5: term -= 10; break;
    case 4: term -= 5; break;
    default: break;
  }
  return term;
}

// The mirror image for the Black king.
int black_shelter_file(int i) {
  int term;
  switch (game.rear_pawn_row[BLACK][i]) {
    case 1: term = 0; break;
    case 2: term = -10; break;
    case 7: term = -25; break;
    default: term = -20; break;
  }
  switch (game.rear_pawn_row[WHITE][i]) {
    case 0: term -= 15; break;
    case 2: term -= 10; break;
    case 3: term -= 5; break;
    default: break;
  }
  return term;
}

int white_king_surroundings(int king_file) { return surroundings<white_shelter_file>(king_file); }
int black_king_surroundings(int king_file) { return surroundings<black_shelter_file>(king_file); }

}  // namespace quor

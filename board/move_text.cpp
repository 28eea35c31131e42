#include "board/move_text.h"

#include <initializer_list>

#include "board/game_state.h"
#include "text/numbers.h"
#include "text/words.h"

namespace quor {

namespace {

char move_text_buffer[8];

bool is_file_letter(char c) { return c >= 'a' && c <= 'h'; }

// The piece a promotion letter names, in either case; any other a queen.
int promotion_piece_of(char letter) {
  switch (lower_case(letter)) {
    case 'n': return KNIGHT;
    case 'b': return BISHOP;
    case 'r': return ROOK;
    default: return QUEEN;
  }
}

}  // namespace

bool has_move_text_form(const char* text) {
  for (int i = 0; i < 4; ++i) {
    const char c = text[i];
    if (i % 2 == 0 ? !is_file_letter(c) : !is_digit(c)) return false;
  }
  return true;
}

int match_move_text(const char* text) {
  // The digits 0 and 9 pass the form test but name no square: such text
  // simply matches no move.
  if (!has_move_text_form(text)) return BAD_MOVE_TEXT;
  const int from = (text[0] - 'a') + 8 * ('8' - text[1]);
  const int to = (text[2] - 'a') + 8 * ('8' - text[3]);
  const int end = game.ply_first[1];
  int promo = -1;  // read only when the move is a promotion
  for (int i = 0; i < end; ++i) {
    const Move move = game.move_stack[i].move;
    if (move.from_sq != from || move.to_sq != to) continue;
    if (!(move.flags & MF_PROMOTION)) return i;
    if (promo < 0) promo = promotion_piece_of(text[4]);
    if (move.promo == promo) return i;
  }
  return NO_MOVE_INDEX;
}

// File letter and rank digit of each square, then the promotion letter in
// lower case (n, b, r; any other code a queen).
const char* move_to_text(Move move) {
  char* p = move_text_buffer;
  for (int sq : {int(move.from_sq), int(move.to_sq)}) {
    *p++ = char('a' + sq % 8);
    *p++ = char('0' + 8 - sq / 8);
  }
  if (move.flags & MF_PROMOTION)
    *p++ = move.promo == KNIGHT ? 'n' : move.promo == BISHOP ? 'b' : move.promo == ROOK ? 'r' : 'q';
  *p = '\0';
  return move_text_buffer;
}

}  // namespace quor

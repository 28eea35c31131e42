/*
 * Judges a parsed position before it may replace the game's. One function looks for the first
 * fault and words it; the yes-or-no test merely asks whether that wording is empty, so the two
 * cannot disagree. The set-up entry point chains reading, judging and installing, and stops at the
 * first failure.
 */
#include "board/legality.h"

#include "board/attack.h"
#include "board/bitboard.h"
#include "board/fen.h"
#include "board/tables.h"

namespace quor {

namespace {

bool pawn_on_first_or_last_rank(const ParsedPosition& pos, Square sq) {
  return pos.sq_piece[sq] == PAWN && (row_of(sq) == 0 || row_of(sq) == 7);
}

// Whether `side`'s pieces attack the square on the parsed board.
bool attacked_on(const ParsedPosition& pos, Square square, int side) {
  // The attack test works on bitboards, so they are built from the parsed arrays: own by kind for
  // the attacking side, colors for both sides.
  Bitboard own[6] = {0, 0, 0, 0, 0, 0};
  Bitboard colors[2] = {0, 0};
  for (Square sq = 0; sq < 64; ++sq) {
    if (pos.sq_color[sq] == VACANT) continue;
    colors[pos.sq_color[sq]] |= square_bit(sq);
    if (pos.sq_color[sq] == side) own[pos.sq_piece[sq]] |= square_bit(sq);
  }
  return square_attacked_on(square, side, own, colors);
}

}  // namespace

std::string position_fault(const ParsedPosition& pos) {
  static const char* const SIDE[2] = {"White", "Black"};
  static const char* const COUNT[] = {"no king", "one king", "two kings"};
  int kings[2] = {0, 0};
  Square waiting_king = NO_SQUARE;
  for (Square sq = 0; sq < 64; ++sq) {
    if (pawn_on_first_or_last_rank(pos, sq))
      return std::string("a pawn on ") + square_names[sq] + ", which no pawn can reach or stay on";
    if (pos.sq_piece[sq] != KING) continue;
    ++kings[pos.sq_color[sq]];
    if (pos.sq_color[sq] == pos.waiting) waiting_king = sq;
  }
  for (int side : {WHITE, BLACK}) {
    if (kings[side] == 1) continue;
    // COUNT has words for 0 to 2 only; three white kings give "White has 3 kings, not one".
    return std::string(SIDE[side]) + " has " +
           (kings[side] < 3 ? COUNT[kings[side]] : std::to_string(kings[side]) + " kings") + ", not one";
  }
  // This test must follow the king counts: with one king each, waiting_king is a real square
  // rather than NO_SQUARE.
  if (attacked_on(pos, waiting_king, pos.to_move))
    return std::string(SIDE[pos.waiting]) + " is in check with " + SIDE[pos.to_move] + " to move";
  return "";
}

bool position_is_possible(const ParsedPosition& pos) { return position_fault(pos).empty(); }

bool setup_position_if_possible(const char* text) {
  // The text is read into a value and looked at there; the game is touched
  // only by the set-up of a possible position.
  ParsedPosition pos;
  if (!read_fen(text, &pos, nullptr) || !position_is_possible(pos)) return false;
  setup_parsed_position(pos);
  return true;
}

}  // namespace quor

/*
 * Replays a game on the engine's global game state while keeping separate records from which the
 * expected result is worked out. play matches a text against the root list, makes the move, stores
 * the key and fifty-move count from before it, then rebuilds the list; take_back undoes this in
 * reverse. first_legal_move and expected_result read that list, so it must belong to the position
 * on the board.
 */
#include "tests/support/referee.h"

#include <algorithm>

#include "board/attack.h"
#include "board/game_record.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/tables.h"

namespace quor::test {

namespace {

char piece_letter(Square sq) {
  const char letter = PIECE_LETTERS[game.sq_piece[sq]];
  return game.sq_color[sq] == BLACK ? char(letter + 32) : letter;
}

}  // namespace

std::string position_key() {
  std::string key;
  for (int sq = 0; sq < 64; ++sq) key += game.sq_color[sq] == VACANT ? '.' : piece_letter(sq);
  key += game.to_move == WHITE ? 'w' : 'b';
  key += std::to_string(game.castle_rights) + "/" + std::to_string(game.ep_square);
  return key;
}

std::string fen_of_board(int side_to_move) {
  std::string fen;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (int column = 0; column < 8; ++column) {
      const Square sq = 8 * row + column;
      if (game.sq_color[sq] == VACANT) {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty);
      empty = 0;
      fen += piece_letter(sq);
    }
    if (empty) fen += char('0' + empty);
    if (row < 7) fen += '/';
  }
  fen += side_to_move == WHITE ? " w " : " b ";
  const char* letters = "KQkq";  // rights 1, 2, 4, 8
  std::string rights;
  // Bit i of the rights selects letter i, so rights 5 (1 + 4) give "Kk"; rights 0 leave the string
  // empty, which is written as "-".
  for (int i = 0; i < 4; ++i)
    if (game.castle_rights & (1 << i)) rights += letters[i];
  return fen + (rights.empty() ? "-" : rights) + " -";
}

void rebuild_root_list() {
  game.search_ply = 0;
  generate_moves();
}

bool any_legal_move() { return !first_legal_move().empty(); }

std::string first_legal_move() {
  for (int i = 0; i < game.ply_first[1]; ++i) {
    if (make_move(game.move_stack[i].move)) {
      unmake_move();
      return move_to_text(game.move_stack[i].move);
    }
  }
  return "";
}

bool position_could_arise() {
  int kings[2] = {0, 0};
  for (Square sq = 0; sq < 64; ++sq) {
    if (game.sq_piece[sq] == PAWN && (sq < 8 || sq >= 56)) return false;
    if (game.sq_piece[sq] == KING) ++kings[game.sq_color[sq]];
  }
  // The kings are counted first because side_in_check reports check for a side without a king and
  // looks at only one of two.
  if (kings[WHITE] != 1 || kings[BLACK] != 1) return false;
  const int not_to_move = game.to_move ^ 1;
  return !side_in_check(not_to_move);
}

void Referee::restart() {
  keys_.clear();
  fifty_before_.clear();
  fifty_ = game.fifty_count;  // the set-up's clock
  forgotten_ = 0;
}

bool Referee::play(const std::string& text) {
  const int index = match_move_text(text.c_str());
  if (index < 0) return false;
  const Move move = game.move_stack[index].move;
  if (move_to_text(move) != text) return false;  // e.g. a promotion letter the list does not hold
  // Both squares are read before make_move changes them. An en-passant capture lands on a vacant
  // square but still counts, because a pawn moves.
  const bool irreversible = game.sq_piece[move.from_sq] == PAWN || game.sq_color[move.to_sq] != VACANT;
  const std::string before = position_key();
  if (!make_move(move)) return false;
  keys_.push_back(before);
  fifty_before_.push_back(fifty_);
  fifty_ = irreversible ? 0 : fifty_ + 1;
  // The engine drops its oldest records as its record fills; the board
  // under the referee must make the same room to go on.
  if (kept() == GAME_RECORD_SLIDE_AT) forgotten_ += GAME_RECORD_SLIDE_BY;
  // keys_ itself is not trimmed, so its indexes remain half-move numbers since the restart.
  forget_oldest_records();
  rebuild_root_list();
  return true;
}

bool Referee::take_back(int count) {
  if (count > kept()) return false;
  for (int i = 0; i < count; ++i) {
    unmake_move();
    keys_.pop_back();
    fifty_ = fifty_before_.back();
    fifty_before_.pop_back();
  }
  rebuild_root_list();
  return true;
}

std::string Referee::expected_result() const {
  if (!any_legal_move()) {
    if (!side_in_check(game.to_move)) return "1/2-1/2 {Stalemate}";
    return game.to_move == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
  }
  const std::string now = position_key();
  int earlier = 0;
  // With 20 plies and a count of 8 the scan covers keys 12 to 19, starting just after the last
  // irreversible move. A count inherited from the set-up can exceed plies(); forgotten_ then keeps
  // the index from going negative.
  for (int i = std::max(plies() - fifty_, forgotten_); i < plies(); ++i) earlier += keys_[i] == now;
  if (earlier == 2) return "1/2-1/2 {Draw by repetition}";  // the third occurrence only
  if (fifty_ >= 100) return "1/2-1/2 {Draw by fifty move rule}";
  return "";
}

}  // namespace quor::test

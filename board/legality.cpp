#include "board/legality.h"

#include <algorithm>
#include <iterator>

#include "board/attack.h"
#include "board/fen.h"
#include "board/game_state.h"
#include "board/internal/placement.h"

namespace quor {

namespace {

// What parse_fen writes, besides the state the board keeps beside its arrays
// (rebuilt from them); nothing else of the game state is touched by it.
struct ParsedFields {
  int sq_color[64];
  int sq_piece[64];
  int to_move, waiting, castle_rights, ep_square, fifty_count, plies_before_setup;

  static ParsedFields of_game() {
    ParsedFields f;
    std::copy(std::begin(game.sq_color), std::end(game.sq_color), f.sq_color);
    std::copy(std::begin(game.sq_piece), std::end(game.sq_piece), f.sq_piece);
    f.to_move = game.to_move;
    f.waiting = game.waiting;
    f.castle_rights = game.castle_rights;
    f.ep_square = game.ep_square;
    f.fifty_count = game.fifty_count;
    f.plies_before_setup = game.plies_before_setup;
    return f;
  }

  void put_back() const {
    std::copy(std::begin(sq_color), std::end(sq_color), game.sq_color);
    std::copy(std::begin(sq_piece), std::end(sq_piece), game.sq_piece);
    game.to_move = to_move;
    game.waiting = waiting;
    game.castle_rights = castle_rights;
    game.ep_square = ep_square;
    game.fifty_count = fifty_count;
    game.plies_before_setup = plies_before_setup;
    rebuild_kept_state();
  }
};

bool pawn_on_first_or_last_rank(Square sq) {
  return game.sq_piece[sq] == PAWN && (row_of(sq) == 0 || row_of(sq) == 7);
}

}  // namespace

bool position_is_possible() {
  int kings[2] = {0, 0};
  for (Square sq = 0; sq < 64; ++sq) {
    if (pawn_on_first_or_last_rank(sq)) return false;
    if (game.sq_piece[sq] == KING) ++kings[game.sq_color[sq]];
  }
  if (kings[WHITE] != 1 || kings[BLACK] != 1) return false;
  return !square_attacked(find_king(game.waiting), game.to_move);
}

bool setup_position_if_possible(const char* text) {
  // The text is read once to look at the position, which is then put back,
  // and read again for the set-up itself when it is possible.
  const ParsedFields before = ParsedFields::of_game();
  parse_fen(text);
  const bool possible = position_is_possible();
  before.put_back();
  if (possible) setup_position(text);
  return possible;
}

}  // namespace quor

/*
 * Reads, changes and prints the engine's one global game state on behalf of the rules tests. A
 * move text goes through root_index(), which rebuilds the root list, and then play(), which makes
 * the move found and prepares the list for the next one. Snapshots copy that state out so that a
 * test can compare it before and after a step.
 */
#include "tests/support/board_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "game/result.h"
#include "tests/support/captured_output.h"

namespace quor::test {

PositionSnapshot PositionSnapshot::take() {
  PositionSnapshot s;
  // Each copy is sized by the snapshot's own array, so its element type and length must stay those
  // of the game state.
  std::memcpy(s.sq_color, game.sq_color, sizeof s.sq_color);
  std::memcpy(s.sq_piece, game.sq_piece, sizeof s.sq_piece);
  s.to_move = game.to_move, s.waiting = game.waiting, s.castle_rights = game.castle_rights;
  s.ep_square = game.ep_square, s.fifty_count = game.fifty_count;
  s.game_ply = game.game_ply, s.search_ply = game.search_ply, s.hash_key = game.hash_key;
  s.position_key = game.position_key;
  std::memcpy(s.piece_bb, game.piece_bb, sizeof s.piece_bb);
  std::memcpy(s.color_bb, game.color_bb, sizeof s.color_bb);
  std::memcpy(s.piece_material, game.piece_material, sizeof s.piece_material);
  std::memcpy(s.pawn_material, game.pawn_material, sizeof s.pawn_material);
  std::memcpy(s.minor_table_sum, game.minor_table_sum, sizeof s.minor_table_sum);
  return s;
}

// Compares member by member because take() leaves padding unset: with 4-byte ints, 137 four-byte
// values (548 bytes) come before the 8-byte bitboards, which leaves a 4-byte gap.
bool PositionSnapshot::operator==(const PositionSnapshot& o) const {
  return std::memcmp(sq_color, o.sq_color, sizeof sq_color) == 0 &&
         std::memcmp(sq_piece, o.sq_piece, sizeof sq_piece) == 0 && to_move == o.to_move &&
         waiting == o.waiting && castle_rights == o.castle_rights && ep_square == o.ep_square &&
         fifty_count == o.fifty_count && game_ply == o.game_ply && search_ply == o.search_ply &&
         hash_key == o.hash_key && position_key == o.position_key &&
         std::memcmp(piece_bb, o.piece_bb, sizeof piece_bb) == 0 &&
         std::memcmp(color_bb, o.color_bb, sizeof color_bb) == 0 &&
         std::memcmp(piece_material, o.piece_material, sizeof piece_material) == 0 &&
         std::memcmp(pawn_material, o.pawn_material, sizeof pawn_material) == 0 &&
         std::memcmp(minor_table_sum, o.minor_table_sum, sizeof minor_table_sum) == 0;
}

int root_index(const std::string& move_text) {
  game.search_ply = 0;
  generate_moves();
  return match_move_text(move_text.c_str());
}

bool play(const std::string& move_text) {
  const int index = root_index(move_text);
  // The index test comes first, so a negative "no match" never reaches move_stack.
  if (index < 0 || !make_move(game.move_stack[index].move)) return false;
  game.search_ply = 0;
  generate_moves();
  return true;
}

bool play_moves(const std::string& moves) {
  std::istringstream in(moves);
  std::string text;
  while (in >> text)
    if (!play(text)) {
      // The moves before the failing one stay played.
      ADD_FAILURE() << "could not play " << text << " in " << moves;
      return false;
    }
  return true;
}

std::string fen_text() { return captured_output(print_fen); }
std::string board_text() { return captured_output(show_board); }
std::string result_text() { return captured_output(report_result); }

}  // namespace quor::test

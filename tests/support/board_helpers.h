// Helpers for the tests of the rules: a snapshot of every field that a
// take-back or a refused move must leave alone, game moves played the way the
// front ends play them, and the text that the position printers write.
#pragma once

#include <cstdint>
#include <string>

namespace quor::test {

// The position fields and counters that make_move/unmake_move touch, with
// the bitboards, material and key the board keeps beside the arrays.
struct PositionSnapshot {
  int sq_color[64];
  int sq_piece[64];
  int to_move, waiting, castle_rights, ep_square, fifty_count, game_ply, search_ply;
  std::uint32_t hash_key, position_key;
  std::uint64_t piece_bb[2][6], color_bb[2];
  int piece_material[2], pawn_material[2], minor_table_sum[2];

  static PositionSnapshot take();
  bool operator==(const PositionSnapshot& other) const;
  bool operator!=(const PositionSnapshot& other) const { return !(*this == other); }
};

// Index in the root list of the move the text names (match_move_text), on a
// freshly generated root list.
int root_index(const std::string& move_text);

// Plays one game move as the front ends do: the root list regenerated, the
// text matched, the move made, search_ply back to 0 and the root list of the
// new position built. Returns false (and plays nothing) when the text names
// no root move or make_move refuses it.
bool play(const std::string& move_text);

// Plays blank-separated moves in turn; false at the first one that fails.
bool play_moves(const std::string& moves);

// What print_fen, show_board and report_result write.
std::string fen_text();
std::string board_text();
std::string result_text();

}  // namespace quor::test

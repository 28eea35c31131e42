/*
 * Compares the game's position with a fresh count from its board arrays and names the first
 * disagreement, which becomes either a yes-or-no answer or a message on stderr and an abort. Later
 * tests rely on values that earlier ones have bounded, so their order matters. In checked builds,
 * marks kept by game ply excuse the hash test where a null move is open.
 */
#include "board/debug_check.h"

#include <cstdio>
#include <cstdlib>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/internal/placement.h"

namespace quor {

namespace {

// Indexed by game_ply, which may equal GAME_RECORD_SIZE when the record is full, hence the extra
// element.
bool null_move_open_at[GAME_RECORD_SIZE + 1];

const char* first_inconsistency() {
  for (int sq = 0; sq < 64; ++sq) {
    const bool color_empty = game.sq_color[sq] == VACANT;
    const bool piece_empty = game.sq_piece[sq] == VACANT;
    if (color_empty != piece_empty) return "board arrays disagree";
    if (game.sq_color[sq] < WHITE || game.sq_color[sq] > VACANT) return "bad colour code";
    if (game.sq_piece[sq] < PAWN || game.sq_piece[sq] > VACANT) return "bad piece code";
  }
  // The opposite test alone would accept codes such as 2 and 3, since 2 ^ 1 is 3.
  if ((game.to_move != WHITE && game.to_move != BLACK) || game.waiting != (game.to_move ^ 1))
    return "sides not opposite";
  if (game.ep_square < NO_SQUARE || game.ep_square > 63) return "en-passant square off the board";
  // Must come before the hash test below, which uses game_ply as an index.
  if (game.game_ply < 0 || game.game_ply > GAME_RECORD_SIZE) return "game ply out of range";
  const KeptState kept = count_kept_state();
  for (int color = WHITE; color <= BLACK; ++color) {
    for (int piece = PAWN; piece <= KING; ++piece)
      if (game.piece_bb[color][piece] != kept.piece_bb[color][piece])
        return "piece bitboards disagree with the board";
    if (game.color_bb[color] != kept.color_bb[color]) return "colour bitboards disagree with the board";
    if (game.piece_material[color] != kept.piece_material[color] ||
        game.pawn_material[color] != kept.pawn_material[color])
      return "material differs from a fresh count";
    if (game.minor_table_sum[color] != kept.minor_table_sum[color])
      return "knight and bishop table sums differ from a fresh count";
  }
  // Unlike hash_key, position_key gets no exemption at an open null move.
  if (game.position_key != hash_of_position()) return "position key differs from a fresh computation";
  if (!null_move_open_at[game.game_ply] && game.hash_key != hash_of_position())
    return "hash differs from a fresh computation";
  return nullptr;
}

}  // namespace

#ifdef QUOR_CHECKED
void note_null_move(int game_ply, bool open) {
  // A ply outside the record is ignored rather than written out of bounds.
  if (game_ply >= 0 && game_ply <= GAME_RECORD_SIZE) null_move_open_at[game_ply] = open;
}

void forget_hash_exemptions() {
  for (bool& open : null_move_open_at) open = false;
}
#endif

bool position_is_consistent() { return first_inconsistency() == nullptr; }

void check_position_or_abort(const char* where) {
  if (const char* fault = first_inconsistency()) {
    std::fprintf(stderr, "position check failed after %s: %s\n", where, fault);
    std::abort();
  }
}

void contract_failed(const char* condition, const char* where) {
  std::fprintf(stderr, "contract failed in %s: %s\n", where, condition);
  std::abort();
}

}  // namespace quor

// The terms of the evaluation that only the pawns decide, kept for each
// placement of the pawns met: a search meets the same pawn structures again
// and again, while the pieces move around them.
#pragma once

#include <cstdint>

#include "board/game_state.h"
#include "board/types.h"

namespace quor {

// Where a king stands for its pawn surroundings: on the queen's wing (a-c),
// on the d- or e-file, on the king's wing (f-h).
inline constexpr int KING_ZONE_OF_FILE[8] = {0, 0, 0, 1, 2, 3, 3, 3};
constexpr int KING_ZONES = 4;

struct alignas(64) PawnStructure {
  Bitboard pawns[2];                             // the placement described: each colour's pawns
  std::int16_t pawn_terms[2];                    // eval_pawn<WHITE> (<BLACK>) summed
  std::int8_t rook_file_bonus[2][8];             // what a white (black) rook earns on each file
                                                 // (a-file first): open, half-open or nothing
  std::int8_t king_surroundings[2][KING_ZONES];  // white (black) king_surroundings by king zone
  bool filled;                                   // false for a slot never written
};

// The evaluation's own store, outside the game state: 16384 structures of
// one cache line each (1 MB: in the benchmark 1-2% faster than 8192 on a
// core with 512 KB of L2, where 32768 was 8% slower). A slot holds the last
// structure whose placement hashed to it; the full placement is compared,
// so a slot never answers for another.
inline constexpr int PAWN_SLOT_BITS = 14, PAWN_SLOTS = 1 << PAWN_SLOT_BITS;
extern PawnStructure pawn_slots[PAWN_SLOTS];  // written by pawn_structure.cpp alone

inline PawnStructure& pawn_slot_of(Bitboard white, Bitboard black) {
  const Bitboard mixed =
      white * 0x9E3779B97F4A7C15ull ^ (black + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return pawn_slots[mixed >> (64 - PAWN_SLOT_BITS)];
}

// Computes the structure of a placement into its slot (the store's miss).
const PawnStructure& fill_pawn_structure(PawnStructure& slot, Bitboard white, Bitboard black);

#ifdef QUOR_CHECKED
// Aborts unless a kept structure equals one computed afresh.
void check_kept_structure(const PawnStructure& kept, Bitboard white, Bitboard black);
#endif

// The pawn structure of the position on the board: looked up by the exact
// placement of both colours' pawns, or computed (through the scratch
// rear_pawn_row) and kept. The lookup is inline, in the evaluation's path.
inline const PawnStructure& pawn_structure() {
  const Bitboard white = game.piece_bb[WHITE][PAWN], black = game.piece_bb[BLACK][PAWN];
  PawnStructure& s = pawn_slot_of(white, black);
  if (s.filled && s.pawns[WHITE] == white && s.pawns[BLACK] == black) {
#ifdef QUOR_CHECKED
    check_kept_structure(s, white, black);
#endif
    return s;
  }
  return fill_pawn_structure(s, white, black);
}

}  // namespace quor

// The 32-bit position hash. It covers the placement, the side to move and the
// en-passant square (not castling rights or the fifty-move count) and serves
// one purpose: recognising repeated positions.
#pragma once

#include <cstdint>

namespace quor {

// One key from the standard generator: 32 draws, draw i shifted left by i.
std::uint32_t random_key();

// Seeds the standard generator with 0 and draws every key, so the keys are
// the same in every run. Called once at start, before the book reseeds.
// position_key is computed again with the new keys; hash_key is left alone.
void draw_hash_keys();

// Hash of the current position from scratch, without storing it.
std::uint32_t hash_of_position();

// Computes the hash of the current position and stores it in hash_key and
// position_key.
void compute_hash();

}  // namespace quor

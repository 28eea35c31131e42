/*
 * Hashes a position as the XOR of one random key for each feature present, which lets make_move
 * update position_key by XORing only the keys that change.
 */
#include "board/hash.h"

#include <cstdlib>

#include "board/game_state.h"

namespace quor {

std::uint32_t random_key() {
  std::uint32_t key = 0;
  // rand may give as few as 15 bits a draw, so the shifted draws overlap to fill the key up to bit
  // 31; the unsigned cast lets high bits drop off.
  for (int i = 0; i < 32; ++i) key ^= std::uint32_t(std::rand()) << i;
  return key;
}

void draw_hash_keys() {
  std::srand(0);
  for (int color = WHITE; color <= BLACK; ++color)
    for (int piece = PAWN; piece <= KING; ++piece)
      for (int sq = 0; sq < 64; ++sq) game.key_piece_square[color][piece][sq] = random_key();
  game.key_black_to_move = random_key();
  for (int sq = 0; sq < 64; ++sq) game.key_ep_square[sq] = random_key();
  game.position_key = hash_of_position();  // the keys changed under the position
}

std::uint32_t hash_of_position() {
  std::uint32_t h = 0;
  for (int sq = 0; sq < 64; ++sq)
    if (game.sq_color[sq] != VACANT) h ^= game.key_piece_square[game.sq_color[sq]][game.sq_piece[sq]][sq];
  if (game.to_move == BLACK) h ^= game.key_black_to_move;
  if (game.ep_square != NO_SQUARE) h ^= game.key_ep_square[game.ep_square];
  return h;
}

void compute_hash() { game.hash_key = game.position_key = hash_of_position(); }

}  // namespace quor

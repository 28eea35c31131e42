#include "search/see.h"

#include <initializer_list>

#include "board/game_state.h"
#include "board/tables.h"

namespace quor {

namespace {

struct Attacker {
  int xray;       // what may stand hidden behind it on the same line
  int direction;  // mailbox step from the target towards it (0 for XRAY_NONE)
  int square;
};

// Set-up text can put up to 64 pieces on the board, all of one colour, and
// every one of them can reach the target directly or through x-rays; the
// lists and the swap list are sized for that, not for the 16 pieces of play.
constexpr int kMaxAttackers = 64;
Attacker attackers[2][kMaxAttackers];
int attacker_count[2];
int swap_list[2 * kMaxAttackers + 2];

void record(int square, int xray, int direction) {
  const int color = game.sq_color[square];
  if (attacker_count[color] < kMaxAttackers)
    attackers[color][attacker_count[color]++] = Attacker{xray, direction, square};
}

bool is_line_attacker(int square, int xray) {
  const int piece = game.sq_piece[square];
  return piece == QUEEN || piece == (xray == XRAY_DIAGONAL ? BISHOP : ROOK);
}

// The first occupied square from `from` (exclusive) along `direction`, or -1.
int first_piece_beyond(int from, int direction) {
  for (int sq = step_square(from, direction); sq != -1; sq = step_square(sq, direction))
    if (game.sq_color[sq] != VACANT) return sq;
  return -1;
}

// Walks outwards from `near` (the square next to the target) and records a
// slider of the right kind on the first occupied square.
void record_slider_on_line(int near, int direction, int xray) {
  const int sq = game.sq_color[near] != VACANT ? near : first_piece_beyond(near, direction);
  if (sq != -1 && is_line_attacker(sq, xray)) record(sq, xray, direction);
}

int exchange_value(int piece) {
  if (piece == VACANT) return 0;
  return piece == KING ? SEE_KING_VALUE : material_value[piece];
}

// The least valuable attacker of `color`; the earliest of equal values.
int least_valuable(int color) {
  int best = 0;
  for (int i = 1; i < attacker_count[color]; ++i)
    if (exchange_value(game.sq_piece[attackers[color][i].square]) <
        exchange_value(game.sq_piece[attackers[color][best].square]))
      best = i;
  return best;
}

// A slider that stood behind the attacker now joins the exchange.
void reveal_behind(const Attacker& attacker) {
  if (attacker.xray == XRAY_NONE) return;
  const int sq = first_piece_beyond(attacker.square, attacker.direction);
  if (sq != -1 && is_line_attacker(sq, attacker.xray)) record(sq, attacker.xray, attacker.direction);
}

void remove_attacker(int color, int index) {
  attackers[color][index] = attackers[color][--attacker_count[color]];
}

// Plays the recaptures into swap_list and returns the last entry used.
int play_out_exchange(int color, int at_stake) {
  int n = 1;
  for (;;) {
    const int index = least_valuable(color);
    const Attacker chosen = attackers[color][index];
    reveal_behind(chosen);
    remove_attacker(color, index);
    swap_list[n] = at_stake - swap_list[n - 1];
    // Ahead before this recapture and behind after it: the side would not
    // recapture, and further trades cannot change the sign.
    if (swap_list[n - 1] > 0 && swap_list[n] < 0) return n - 1;
    color ^= 1;
    ++n;
    if (attacker_count[color] == 0) return n - 1;
    at_stake = exchange_value(game.sq_piece[chosen.square]);
  }
}

}  // namespace

void collect_attackers(int target) {
  for (int direction : {-11, -9, 9, 11}) {
    const int near = step_square(target, direction);
    if (near == -1) continue;
    const int color = game.sq_color[near], piece = game.sq_piece[near];
    // Black pawns capture downwards, so they attack from above (-11, -9).
    if (piece == PAWN && (color == BLACK) == (direction < 0))
      record(near, XRAY_DIAGONAL, direction);
    else if (piece == KING)
      record(near, XRAY_NONE, 0);
    else
      record_slider_on_line(near, direction, XRAY_DIAGONAL);
  }
  for (int offset : move_offsets[KNIGHT]) {
    const int sq = step_square(target, offset);
    if (sq != -1 && game.sq_piece[sq] == KNIGHT) record(sq, XRAY_NONE, 0);
  }
  for (int direction : {-10, -1, 1, 10}) {
    const int near = step_square(target, direction);
    if (near == -1) continue;
    if (game.sq_piece[near] == KING)
      record(near, XRAY_NONE, 0);
    else
      record_slider_on_line(near, direction, XRAY_LINE);
  }
}

int static_exchange(int side, int target, int origin) {
  const int attacker_piece = game.sq_piece[origin];
  const int victim_value = game.sq_piece[target] == VACANT ? 0 : material_value[game.sq_piece[target]];
  if (victim_value >= material_value[attacker_piece] - SEE_MARGIN) return 0;

  attacker_count[WHITE] = attacker_count[BLACK] = 0;
  const int origin_color = game.sq_color[origin];
  game.sq_piece[origin] = game.sq_color[origin] = VACANT;  // lifted: it neither blocks nor counts
  collect_attackers(target);

  swap_list[0] = victim_value;
  const int defender = side ^ 1;
  if (attacker_count[defender] != 0) {
    const int last = play_out_exchange(defender, material_value[attacker_piece]);
    // Each side may decline to recapture.
    for (int k = last; k >= 1; --k)
      if (-swap_list[k] < swap_list[k - 1]) swap_list[k - 1] = -swap_list[k];
  }

  game.sq_piece[origin] = attacker_piece;
  game.sq_color[origin] = origin_color;
  return swap_list[0];
}

}  // namespace quor

#include "search/see.h"

#include "board/bitboard.h"
#include "board/game_state.h"
#include "board/tables.h"

namespace quor {

namespace {

struct Attacker {
  int xray;       // what may stand hidden behind it on the same line
  int direction;  // from the target towards it (a Direction; unused for XRAY_NONE)
  int square;
  int value;  // what it puts at stake once it stands on the target
};

// Set-up text can put up to 64 pieces on the board, all of one colour, and
// every one of them can reach the target directly or through x-rays; the
// lists and the swap list are sized for that, not for the 16 pieces of play.
constexpr int MAX_ATTACKERS = 64;
Attacker attackers[2][MAX_ATTACKERS];
int attacker_count[2];
int swap_list[2 * MAX_ATTACKERS + 2];

int exchange_value(int piece) { return piece == KING ? SEE_KING_VALUE : MATERIAL_VALUE[piece]; }

void record(int square, int xray, int direction) {
  const int color = game.sq_color[square];
  if (attacker_count[color] < MAX_ATTACKERS)
    attackers[color][attacker_count[color]++] =
        Attacker{xray, direction, square, exchange_value(game.sq_piece[square])};
}

bool is_line_attacker(int square, int xray) {
  const int piece = game.sq_piece[square];
  return piece == QUEEN || piece == (xray == XRAY_DIAGONAL ? BISHOP : ROOK);
}

// The first piece of `occupied` beyond `from` in `direction`, or -1.
int first_piece_beyond(int from, int direction, Bitboard occupied) {
  const Bitboard on_ray = RAYS[direction][from] & occupied;
  return on_ray ? nearest_on_ray(direction, on_ray) : -1;
}

// The least valuable attacker of `color`; the earliest of equal values.
int least_valuable(int color) {
  int best = 0;
  for (int i = 1; i < attacker_count[color]; ++i)
    if (attackers[color][i].value < attackers[color][best].value) best = i;
  return best;
}

// A slider that stood behind the attacker now joins the exchange.
void reveal_behind(const Attacker& attacker, Bitboard occupied) {
  if (attacker.xray == XRAY_NONE) return;
  const int sq = first_piece_beyond(attacker.square, attacker.direction, occupied);
  if (sq != -1 && is_line_attacker(sq, attacker.xray)) record(sq, attacker.xray, attacker.direction);
}

void remove_attacker(int color, int index) {
  attackers[color][index] = attackers[color][--attacker_count[color]];
}

// Plays the recaptures into swap_list and returns the last entry used.
// Pieces that have captured stay where they stood: `occupied` does not change.
int play_out_exchange(int color, int at_stake, Bitboard occupied) {
  int n = 1;
  for (;;) {
    const int index = least_valuable(color);
    const Attacker chosen = attackers[color][index];
    reveal_behind(chosen, occupied);
    remove_attacker(color, index);
    swap_list[n] = at_stake - swap_list[n - 1];
    // Ahead before this recapture and behind after it: the side would not
    // recapture, and further trades cannot change the sign.
    if (swap_list[n - 1] > 0 && swap_list[n] < 0) return n - 1;
    color ^= 1;
    ++n;
    if (attacker_count[color] == 0) return n - 1;
    at_stake = chosen.value;
  }
}

// The first piece in one direction from the target: a pawn or king next to
// the target on a diagonal, a king next to it on a line, or a slider of the
// line's kind anywhere along it. `may_attack` holds every piece that could
// be one of those on some ray of the line's kind: a ray with none of them
// has no attacker, whatever stands first on it.
template <int Direction, int Xray>
void collect_on_line(int target, Bitboard occupied, Bitboard may_attack) {
  if (!(RAYS[Direction][target] & may_attack)) return;
  const Bitboard on_ray = RAYS[Direction][target] & occupied;
  if (!on_ray) return;
  const int sq = nearest_on_ray(Direction, on_ray);
  const bool next_to_target = (RAYS[Direction][target] ^ RAYS[Direction][sq]) == square_bit(sq);
  const int piece = game.sq_piece[sq];
  // Black pawns capture downwards, so they attack from above.
  const bool pawn_attacks_target = Xray == XRAY_DIAGONAL && piece == PAWN &&
                                   (game.sq_color[sq] == BLACK) == !leads_to_higher_squares(Direction);
  if (next_to_target && pawn_attacks_target)
    record(sq, XRAY_DIAGONAL, Direction);
  else if (next_to_target && piece == KING)
    record(sq, XRAY_NONE, Direction);
  else if (is_line_attacker(sq, Xray))
    record(sq, Xray, Direction);
}

}  // namespace

void collect_attackers(int target, Bitboard occupied) {
  // The diagonals, the knights, the files and ranks, each in table order
  // (the knight's steps lead to ever higher squares).
  const Bitboard(&white)[6] = game.piece_bb[WHITE], (&black)[6] = game.piece_bb[BLACK];
  const Bitboard queens = white[QUEEN] | black[QUEEN];
  const Bitboard kings_beside = (white[KING] | black[KING]) & KING_STEPS[target];
  const Bitboard diagonal = queens | white[BISHOP] | black[BISHOP] | kings_beside |
                            ((white[PAWN] | black[PAWN]) & KING_STEPS[target]);
  const Bitboard straight = queens | white[ROOK] | black[ROOK] | kings_beside;
  collect_on_line<UP_LEFT, XRAY_DIAGONAL>(target, occupied, diagonal);
  collect_on_line<UP_RIGHT, XRAY_DIAGONAL>(target, occupied, diagonal);
  collect_on_line<DOWN_LEFT, XRAY_DIAGONAL>(target, occupied, diagonal);
  collect_on_line<DOWN_RIGHT, XRAY_DIAGONAL>(target, occupied, diagonal);
  const Bitboard knights = white[KNIGHT] | black[KNIGHT];
  for (Bitboard set = KNIGHT_STEPS[target] & knights & occupied; set;)
    record(pop_first_square(set), XRAY_NONE, 0);
  collect_on_line<UP, XRAY_LINE>(target, occupied, straight);
  collect_on_line<LEFT, XRAY_LINE>(target, occupied, straight);
  collect_on_line<RIGHT, XRAY_LINE>(target, occupied, straight);
  collect_on_line<DOWN, XRAY_LINE>(target, occupied, straight);
}

int static_exchange(int side, int target, int origin) {
  const int attacker_piece = game.sq_piece[origin];
  const int victim_value = game.sq_piece[target] == VACANT ? 0 : MATERIAL_VALUE[game.sq_piece[target]];
  if (victim_value >= MATERIAL_VALUE[attacker_piece] - SEE_MARGIN) return 0;

  // The capturing piece is left out: it neither blocks a line nor counts.
  attacker_count[WHITE] = attacker_count[BLACK] = 0;
  const Bitboard occupied = (game.color_bb[WHITE] | game.color_bb[BLACK]) & ~square_bit(origin);
  collect_attackers(target, occupied);

  swap_list[0] = victim_value;
  const int defender = side ^ 1;
  if (attacker_count[defender] != 0) {
    const int last = play_out_exchange(defender, MATERIAL_VALUE[attacker_piece], occupied);
    // Each side may decline to recapture.
    for (int k = last; k >= 1; --k)
      if (-swap_list[k] < swap_list[k - 1]) swap_list[k - 1] = -swap_list[k];
  }
  return swap_list[0];
}

}  // namespace quor

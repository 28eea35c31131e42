// Value types shared by every part of the engine: squares, piece and colour
// codes, the move word and the records kept on the move stack and in the
// game record.
#pragma once

#include <cstdint>

namespace quor {

// Squares run a8 = 0, b8 = 1, ..., h8 = 7, a7 = 8, ..., h1 = 63: rank 8 first,
// each rank from file a to file h. Row = square / 8 (row 0 is rank 8),
// column = square % 8 (column 0 is file a).
using Square = int;
constexpr Square NO_SQUARE = -1;

// Square names, in square order (rank 8 first).
// clang-format off
enum SquareName : int {
  A8, B8, C8, D8, E8, F8, G8, H8,
  A7, B7, C7, D7, E7, F7, G7, H7,
  A6, B6, C6, D6, E6, F6, G6, H6,
  A5, B5, C5, D5, E5, F5, G5, H5,
  A4, B4, C4, D4, E4, F4, G4, H4,
  A3, B3, C3, D3, E3, F3, G3, H3,
  A2, B2, C2, D2, E2, F2, G2, H2,
  A1, B1, C1, D1, E1, F1, G1, H1,
};
// clang-format on

// A set of squares, bit n for square n (board/bitboard.h).
using Bitboard = std::uint64_t;

constexpr int row_of(Square sq) { return sq >> 3; }
constexpr int column_of(Square sq) { return sq & 7; }

// Piece codes; the colour array uses WHITE/BLACK, and VACANT marks an empty
// square in both arrays.
enum PieceCode : int { PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5 };
enum ColorCode : int { WHITE = 0, BLACK = 1 };
constexpr int VACANT = 6;

// Flag bits of a move.
enum MoveFlag : std::uint8_t {
  MF_CAPTURE = 1,
  MF_CASTLE = 2,
  MF_EN_PASSANT = 4,
  MF_DOUBLE_PUSH = 8,
  MF_PAWN_MOVE = 16,
  MF_PROMOTION = 32,
};

// A move is one 32-bit word of four bytes, least significant first:
// from_sq, to_sq, promo (piece code of a promotion, else 0) and flags.
// The all-zero word (a8-a8) is never a real move and marks "no move"; the
// all-ones word is never a real move either and is the book's "no move".
struct Move {
  std::uint8_t from_sq = 0;
  std::uint8_t to_sq = 0;
  std::uint8_t promo = 0;
  std::uint8_t flags = 0;

  // The move as its 32-bit word, from_sq in the low byte.
  constexpr std::uint32_t word() const {
    return std::uint32_t(from_sq) | std::uint32_t(to_sq) << 8 | std::uint32_t(promo) << 16 |
           std::uint32_t(flags) << 24;
  }
  constexpr bool operator==(const Move& other) const { return word() == other.word(); }
  constexpr bool operator!=(const Move& other) const { return word() != other.word(); }
  constexpr bool is_none() const { return word() == 0; }
};
static_assert(sizeof(Move) == 4, "a move is one 32-bit word");

constexpr Move NO_MOVE{};
constexpr Move BOOK_NO_MOVE{0xFF, 0xFF, 0xFF, 0xFF};

constexpr Move make_move_word(int from, int to, int promo, int flags) {
  return Move{std::uint8_t(from), std::uint8_t(to), std::uint8_t(promo), std::uint8_t(flags)};
}

// One entry of the move stack: a move and its ordering score (higher first).
struct ScoredMove {
  Move move;
  std::int32_t score = 0;
};

// One entry of the game record: what a made move cannot be taken back without.
struct UndoRecord {
  Move move;                    // the move made
  int captured = VACANT;        // piece that stood on to_sq (VACANT for none, en passant, castling)
  int prev_castle = 0;          // castle_rights before the move
  int prev_ep = NO_SQUARE;      // ep_square before the move
  int prev_fifty = 0;           // fifty_count before the move
  std::uint32_t prev_hash = 0;  // hash_key before the move
  std::uint32_t prev_key = 0;   // position_key before the move
};

// Capacities.
constexpr int MAX_SEARCH_PLY = 32;  // rows of ply_first, pv_end, pv_table; columns of pv_table
// The move stack must hold the lists of a whole line of the search (ply 0 to
// 30). A position can have over 200 pseudo-legal moves, so 32 plies of 256
// entries leave room for any line of real play; the generator still refuses
// to write past the end for the freak positions that set-up text can describe.
constexpr int MOVE_LIST_ROOM = 256;
// The game's root list and, beside it, the lists of every ply of a search.
constexpr int MOVE_STACK_SIZE = (MAX_SEARCH_PLY + 1) * MOVE_LIST_ROOM;
constexpr int GAME_RECORD_SIZE = 400;  // entries of game_record

}  // namespace quor

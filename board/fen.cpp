#include "board/fen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/castling.h"
#include "board/debug_check.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/internal/placement.h"
#include "board/make_move.h"
#include "board/tables.h"
#include "text/numbers.h"
#include "text/words.h"

namespace quor {

namespace {

// Piece code of a FEN letter ("PNBRQK" for White, "pnbrqk" for Black), or
// VACANT for any other character.
int piece_of_letter(char letter) {
  for (int piece = PAWN; piece <= KING; ++piece)
    if (PIECE_LETTERS[piece] == letter || lower_case(PIECE_LETTERS[piece]) == letter) return piece;
  return VACANT;
}

// Each reader below takes one field and writes what it says; false when the
// field has not its form.

// Eight ranks of eight squares, rank 8 first: piece letters, and digits
// for runs of empty squares, "/" between the ranks.
bool read_placement(const std::string& placement, ParsedPosition& pos) {
  for (int sq = 0; sq < 64; ++sq) pos.sq_color[sq] = pos.sq_piece[sq] = VACANT;
  int row = 0, file = 0;  // row 0 is rank 8
  for (char c : placement) {
    const int piece = piece_of_letter(c);
    if (c == '/') {
      if (file != 8 || row == 7) return false;
      ++row, file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return false;
    } else if (piece != VACANT && file < 8) {
      pos.sq_color[row * 8 + file] = c == PIECE_LETTERS[piece] ? WHITE : BLACK;
      pos.sq_piece[row * 8 + file] = piece;
      ++file;
    } else {
      return false;
    }
  }
  return row == 7 && file == 8;
}

bool read_side(const std::string& side, ParsedPosition& pos) {
  if (side != "w" && side != "b") return false;
  pos.to_move = side == "w" ? WHITE : BLACK;
  pos.waiting = pos.to_move ^ 1;
  return true;
}

// "-", or the letters of the rights in any order.
bool read_castling(const std::string& castling, ParsedPosition& pos) {
  pos.castle_rights = 0;
  if (castling == "-") return true;
  for (char letter : castling) {
    const Castling* named = nullptr;
    for (const Castling& c : CASTLINGS)
      if (c.fen_letter == letter) named = &c;
    if (!named) return false;
    pos.castle_rights |= named->right;
  }
  return true;
}

// "-", or a square on rank 3 or 6, the only ranks a pawn's double step
// passes over.
bool read_en_passant(const std::string& square, ParsedPosition& pos) {
  pos.ep_square = NO_SQUARE;
  if (square == "-") return true;
  if (square.size() != 2 || square[0] < 'a' || square[0] > 'h' || (square[1] != '3' && square[1] != '6'))
    return false;
  pos.ep_square = (square[0] - 'a') + 8 * ('8' - square[1]);
  return true;
}

// Counters of absurd size are pinned: any count from the fifty-move limit
// on is a draw claim, and no game has a million moves.
constexpr std::int64_t LARGEST_FIFTY_COUNT = 9999;
constexpr std::int64_t LARGEST_MOVE_NUMBER = 999999;

bool read_fifty_count(const std::string& clock, ParsedPosition& pos) {
  std::int64_t count;
  if (!digits_word(clock, &count)) return false;
  pos.fifty_count = int(std::min(count, LARGEST_FIFTY_COUNT));
  return true;
}

// The move number, which no game has as 0 (read as move 1), as the
// half-moves before the set-up; the side to move must have been read.
bool read_move_number(const std::string& move, ParsedPosition& pos) {
  std::int64_t number;
  if (!digits_word(move, &number)) return false;
  number = std::clamp<std::int64_t>(number, 1, LARGEST_MOVE_NUMBER);
  pos.plies_before_setup = int(2 * (number - 1)) + (pos.to_move == BLACK ? 1 : 0);
  return true;
}

// The fields of the text into `pos`; why they are no FEN text, or "".
std::string read_fields(const std::vector<std::string>& fields, ParsedPosition& pos) {
  if (fields.size() != 6) return "FEN text has six fields, not " + std::to_string(fields.size());
  if (!read_placement(fields[0], pos))
    return "the board must be eight ranks of eight squares, of the letters pnbrqkPNBRQK and the digits 1-8, "
           "apart by /";
  if (!read_side(fields[1], pos)) return "the side to move must be w or b, not " + fields[1];
  if (!read_castling(fields[2], pos)) return "castling must be - or letters of KQkq, not " + fields[2];
  if (!read_en_passant(fields[3], pos))
    return "the en-passant square must be - or a square on rank 3 or 6, not " + fields[3];
  if (!read_fifty_count(fields[4], pos))
    return "the half-move clock must be a whole number, not " + fields[4];
  if (!read_move_number(fields[5], pos)) return "the move number must be a whole number, not " + fields[5];
  return "";
}

// The fields of the text, those missing at the end given as the common
// engines give them.
std::vector<std::string> completed_fields(const char* text) {
  static const char* const DEFAULTS[] = {"", "w", "-", "-", "0", "1"};
  std::vector<std::string> fields = words_of(text);
  for (std::size_t i = fields.size(); i < 6; ++i) fields.push_back(DEFAULTS[i]);
  return fields;
}

bool holds(const ParsedPosition& pos, Square sq, int color, int piece) {
  return pos.sq_color[sq] == color && pos.sq_piece[sq] == piece;
}

// A right whose king or rook has left its home square could later move a
// rook that is not there; such rights are dropped.
void drop_impossible_castling_rights(ParsedPosition& pos) {
  for (const Castling& c : CASTLINGS)
    if (!holds(pos, c.king_from, c.color, KING) || !holds(pos, c.rook_from, c.color, ROOK))
      pos.castle_rights &= ~c.right;
}

// An en-passant square says that the last move was a pawn's double step
// over it: the square is on the rank the side to move captures onto (rank 6
// for White, rank 3 for Black), the pawn stands one square beyond it, and
// the square and the one the pawn left are empty. A square no such move
// could have given is dropped, as it could allow a capture of a pawn that
// is not there.
void drop_impossible_en_passant(ParsedPosition& pos) {
  if (pos.ep_square == NO_SQUARE) return;
  const int capture_row = pos.to_move == WHITE ? 2 : 5;  // row 0 is rank 8
  const int forward = pos.waiting == WHITE ? -8 : 8;     // the waiting side's pawns move this way
  const int pawn = pos.ep_square + forward;
  const int left = pos.ep_square - forward;
  const bool empty = pos.sq_color[pos.ep_square] == VACANT && pos.sq_color[left] == VACANT;
  if (row_of(pos.ep_square) != capture_row || !empty || !holds(pos, pawn, pos.waiting, PAWN))
    pos.ep_square = NO_SQUARE;
}

}  // namespace

bool read_fen(const char* text, ParsedPosition* position, std::string* fault) {
  ParsedPosition pos;
  const std::string why = read_fields(completed_fields(text), pos);
  if (fault) *fault = why;
  if (!why.empty()) return false;
  drop_impossible_castling_rights(pos);
  drop_impossible_en_passant(pos);
  *position = pos;
  return true;
}

bool is_standard_start(const ParsedPosition& pos) {
  constexpr int BACK_RANK[8] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
  if (pos.to_move != WHITE || pos.ep_square != NO_SQUARE || pos.fifty_count != 0) return false;
  int all_rights = 0;
  for (const Castling& c : CASTLINGS) all_rights |= c.right;
  if (pos.castle_rights != all_rights) return false;
  for (int sq = 0; sq < 64; ++sq) {
    const int row = row_of(sq);  // row 0 is the eighth rank
    const int color = row <= 1 ? BLACK : row >= 6 ? WHITE : VACANT;
    const int piece = row == 0 || row == 7 ? BACK_RANK[sq % 8] : row == 1 || row == 6 ? PAWN : VACANT;
    if (pos.sq_color[sq] != color || pos.sq_piece[sq] != piece) return false;
  }
  return true;
}

namespace {

// Writes the parsed fields into the game and counts what the board keeps
// beside its arrays afresh from them.
void place_parsed_position(const ParsedPosition& pos) {
  for (int sq = 0; sq < 64; ++sq) {
    game.sq_color[sq] = pos.sq_color[sq];
    game.sq_piece[sq] = pos.sq_piece[sq];
  }
  game.to_move = pos.to_move;
  game.waiting = pos.waiting;
  game.castle_rights = pos.castle_rights;
  game.ep_square = pos.ep_square;
  game.fifty_count = pos.fifty_count;
  game.plies_before_setup = pos.plies_before_setup;
  rebuild_kept_state();
}

// The board is placed: a fresh game starts from it. The record starts
// empty, so "undo" cannot go back past the set-up, and the hash is computed.
// The fifty-move count and the move number are the set-up's.
void start_fresh_game(bool standard_start) {
  // A reading of FEN text and setup_board leave a side to move, its
  // opposite waiting, and an en-passant square on the board or absent: the
  // rest of board/ relies on these.
  QUOR_EXPECT(game.to_move == WHITE || game.to_move == BLACK);
  QUOR_EXPECT(game.waiting == (game.to_move ^ 1));
  QUOR_EXPECT(game.ep_square == NO_SQUARE || (game.ep_square >= 0 && game.ep_square < 64));
  mark_search_root();
  game.game_ply = 0;
  game.forgotten_plies = 0;
  compute_hash();
  game.ply_first[0] = 0;
  forget_hash_exemptions();
  game.set_up_at_start = standard_start;
  QUOR_CHECK_POSITION();
}

}  // namespace

void setup_parsed_position(const ParsedPosition& pos) {
  place_parsed_position(pos);
  start_fresh_game(is_standard_start(pos));
}

void setup_position(const char* text) {
  ParsedPosition pos;
  std::string fault;
  if (!read_fen(text, &pos, &fault)) {
    std::fprintf(stderr, "quor: the program's own FEN text \"%s\" is no FEN text: %s\n", text, fault.c_str());
    std::abort();
  }
  setup_parsed_position(pos);
}

void setup_board(const int colors[64], const int pieces[64], int side) {
  ParsedPosition pos;
  for (int sq = 0; sq < 64; ++sq) {
    pos.sq_color[sq] = colors[sq];
    pos.sq_piece[sq] = pieces[sq];
  }
  pos.to_move = side;
  pos.waiting = side ^ 1;
  pos.castle_rights = 0;
  pos.ep_square = NO_SQUARE;
  pos.fifty_count = 0;
  pos.plies_before_setup = side == BLACK ? 1 : 0;
  setup_parsed_position(pos);
}

void print_fen() {
  char buffer[128];
  int length = 0;
  int empty = 0;
  for (int sq = 0; sq < 64; ++sq) {
    if (game.sq_piece[sq] > KING) {
      ++empty;
    } else {
      if (empty) buffer[length++] = char('0' + empty), empty = 0;
      const char letter = PIECE_LETTERS[game.sq_piece[sq]];
      buffer[length++] = game.sq_color[sq] == WHITE ? letter : lower_case(letter);
    }
    if (sq % 8 == 7 && sq != 63) {
      if (empty) buffer[length++] = char('0' + empty);
      buffer[length++] = '/';
      empty = 0;
    }
  }
  if (empty) buffer[length++] = char('0' + empty);
  buffer[length++] = ' ';
  buffer[length++] = game.to_move == WHITE ? 'w' : 'b';
  buffer[length++] = ' ';
  if (game.castle_rights == 0) buffer[length++] = '-';
  for (const Castling& c : CASTLINGS)
    if (game.castle_rights & c.right) buffer[length++] = c.fen_letter;
  buffer[length] = '\0';
  std::printf("%s %s %d %d\n", buffer, game.ep_square == NO_SQUARE ? "-" : square_names[game.ep_square],
              game.fifty_count, (game.plies_before_setup + game.forgotten_plies + game.game_ply) / 2 + 1);
}

void show_board() {
  std::printf("\n8 ");
  for (int sq = 0; sq < 64; ++sq) {
    const int color = game.sq_color[sq];
    if (color == BLACK)
      std::printf(" %c", lower_case(PIECE_LETTERS[game.sq_piece[sq]]));
    else if (color == VACANT)
      std::printf(" .");
    else
      std::printf(" %c", PIECE_LETTERS[game.sq_piece[sq]]);
    if (sq % 8 == 7 && sq != 63) std::printf("\n%d ", 7 - sq / 8);
  }
  std::printf("\n\n   a b c d e f g h\n\n");
}

}  // namespace quor

#include "board/fen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// Each field ends at the first character it does not accept; that character
// is the separator and is skipped (unless the text has ended).
const char* skip_separator(const char* p) { return *p ? p + 1 : p; }

const char* read_placement(const char* p, ParsedPosition& pos) {
  for (int sq = 0; sq < 64; ++sq) pos.sq_color[sq] = pos.sq_piece[sq] = VACANT;
  int sq = 0;  // squares are filled in plain index order: "/" does not realign
  for (; *p; ++p) {
    const int piece = piece_of_letter(*p);
    if (piece != VACANT) {
      if (sq < 64) {  // placement past h1 is ignored
        pos.sq_color[sq] = *p >= 'a' ? BLACK : WHITE;
        pos.sq_piece[sq] = piece;
        ++sq;
      }
    } else if (*p >= '1' && *p <= '8') {
      sq += *p - '0';
      if (sq > 64) sq = 64;
    } else if (*p != '/') {
      break;
    }
  }
  return skip_separator(p);
}

const char* read_side(const char* p, ParsedPosition& pos) {
  pos.to_move = pos.waiting = -1;
  for (; *p; ++p) {
    if (*p == 'w') {
      pos.to_move = WHITE, pos.waiting = BLACK;
    } else if (*p == 'b') {
      pos.to_move = BLACK, pos.waiting = WHITE;
    } else {
      break;
    }
  }
  if (pos.to_move == -1) pos.to_move = WHITE, pos.waiting = BLACK;
  return skip_separator(p);
}

const char* read_castling(const char* p, ParsedPosition& pos) {
  pos.castle_rights = 0;
  for (; *p; ++p) {
    if (*p == '-') continue;
    const Castling* named = nullptr;
    for (const Castling& c : CASTLINGS)
      if (c.fen_letter == *p) named = &c;
    if (!named) return skip_separator(p);
    pos.castle_rights |= named->right;
  }
  return p;
}

const char* read_en_passant(const char* p, ParsedPosition& pos) {
  int ep = NO_SQUARE;
  for (; *p; ++p) {
    if (*p >= 'a' && *p <= 'h') {
      ep = *p - 'a';
    } else if (*p >= '1' && *p <= '8') {
      if (ep < 1000) ep += ('8' - *p) * 8;  // kept small: only the range test below reads it
    } else if (*p != '-') {
      break;
    }
  }
  // A capture en passant lands on rank 6 (row 2) for White, rank 3 (row 5)
  // for Black; anything else, off the board included, names no such square.
  const int capture_row = pos.to_move == WHITE ? 2 : 5;
  pos.ep_square = ep >= 0 && ep < 64 && row_of(ep) == capture_row ? ep : NO_SQUARE;
  return skip_separator(p);
}

// Counters of absurd size are pinned: any count from the fifty-move limit
// on is a draw claim, and no game has a million moves.
constexpr int LARGEST_FIFTY_COUNT = 9999;
constexpr int LARGEST_MOVE_NUMBER = 999999;

// A counter field ends at white space or at the end of the text.
bool ends_counter(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The field at `p` as a number pinned at `largest`; `absent` when it is not
// digits alone.
const char* read_counter(const char* p, int largest, int absent, int* value) {
  std::int64_t number;
  const char* after = scan_digits(p, &number);
  *value = after == p || !ends_counter(*after) ? absent : int(std::min<std::int64_t>(number, largest));
  while (!ends_counter(*p)) ++p;
  return skip_separator(p);
}

// The half-move clock and the move number; missing fields read as a game's
// start (0 and 1), and move 0, which no game has, as move 1.
void read_counters(const char* p, ParsedPosition& pos) {
  int move_number;
  p = read_counter(p, LARGEST_FIFTY_COUNT, 0, &pos.fifty_count);
  read_counter(p, LARGEST_MOVE_NUMBER, 1, &move_number);
  if (move_number < 1) move_number = 1;
  pos.plies_before_setup = 2 * (move_number - 1) + (pos.to_move == BLACK ? 1 : 0);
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
// over it: the pawn stands one square beyond it, and the square and the one
// the pawn left are empty. A square no such move could have given is
// dropped, as it could allow a capture of a pawn that is not there.
void drop_impossible_en_passant(ParsedPosition& pos) {
  if (pos.ep_square == NO_SQUARE) return;
  const int forward = pos.waiting == WHITE ? -8 : 8;  // the waiting side's pawns move this way
  const int pawn = pos.ep_square + forward;
  const int left = pos.ep_square - forward;
  const bool empty = pos.sq_color[pos.ep_square] == VACANT && pos.sq_color[left] == VACANT;
  if (!empty || !holds(pos, pawn, pos.waiting, PAWN)) pos.ep_square = NO_SQUARE;
}

// The placement: eight ranks of eight squares.
bool placement_is_sound(const std::string& placement) {
  int ranks = 1, squares = 0;
  for (char c : placement) {
    if (c == '/') {
      if (squares != 8) return false;
      ++ranks, squares = 0;
    } else if (c >= '1' && c <= '8') {
      squares += c - '0';
    } else if (std::strchr("pnbrqkPNBRQK", c)) {
      ++squares;
    } else {
      return false;
    }
    if (squares > 8) return false;
  }
  return ranks == 8 && squares == 8;
}

// Why the six fields are not FEN text; "" when they are.
std::string fields_fault(const std::vector<std::string>& fields) {
  if (fields.size() != 6) return "FEN text has six fields, not " + std::to_string(fields.size());
  if (!placement_is_sound(fields[0]))
    return "the board must be eight ranks of eight squares, of the letters pnbrqkPNBRQK and the digits 1-8, "
           "apart by /";
  if (fields[1] != "w" && fields[1] != "b") return "the side to move must be w or b, not " + fields[1];
  if (fields[2] != "-" && fields[2].find_first_not_of("KQkq") != std::string::npos)
    return "castling must be - or letters of KQkq, not " + fields[2];
  const std::string& ep = fields[3];
  if (ep != "-" && !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6')))
    return "the en-passant square must be - or a square on rank 3 or 6, not " + ep;
  std::int64_t counter;
  if (!digits_word(fields[4], &counter))
    return "the half-move clock must be a whole number, not " + fields[4];
  if (!digits_word(fields[5], &counter)) return "the move number must be a whole number, not " + fields[5];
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

}  // namespace

bool fen_is_well_formed(const char* text, std::string* completed) {
  const std::vector<std::string> fields = completed_fields(text);
  if (!fields_fault(fields).empty()) return false;
  if (completed) {
    completed->clear();
    for (const std::string& field : fields) *completed += (completed->empty() ? "" : " ") + field;
  }
  return true;
}

std::string fen_form_fault(const char* text) { return fields_fault(completed_fields(text)); }

ParsedPosition read_fen(const char* text) {
  ParsedPosition pos;
  const char* p = read_placement(text, pos);
  p = read_side(p, pos);
  p = read_castling(p, pos);
  p = read_en_passant(p, pos);
  read_counters(p, pos);
  drop_impossible_castling_rights(pos);
  drop_impossible_en_passant(pos);
  return pos;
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

// The standard start position, the fifty-move count included.
bool is_standard_start() {
  constexpr int BACK_RANK[8] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
  if (game.to_move != WHITE || game.ep_square != NO_SQUARE || game.fifty_count != 0) return false;
  int all_rights = 0;
  for (const Castling& c : CASTLINGS) all_rights |= c.right;
  if (game.castle_rights != all_rights) return false;
  for (int sq = 0; sq < 64; ++sq) {
    const int row = row_of(sq);  // row 0 is the eighth rank
    const int color = row <= 1 ? BLACK : row >= 6 ? WHITE : VACANT;
    const int piece = row == 0 || row == 7 ? BACK_RANK[sq % 8] : row == 1 || row == 6 ? PAWN : VACANT;
    if (game.sq_color[sq] != color || game.sq_piece[sq] != piece) return false;
  }
  return true;
}

// The board is placed: a fresh game starts from it. The record starts
// empty, so "undo" cannot go back past the set-up, and the hash is computed.
// The fifty-move count and the move number are the set-up's.
void start_fresh_game() {
  // The lenient reader takes any text, but what it leaves is always a side
  // to move, its opposite waiting, and an en-passant square on the board or
  // absent: the rest of board/ relies on these.
  QUOR_EXPECT(game.to_move == WHITE || game.to_move == BLACK);
  QUOR_EXPECT(game.waiting == (game.to_move ^ 1));
  QUOR_EXPECT(game.ep_square == NO_SQUARE || (game.ep_square >= 0 && game.ep_square < 64));
  mark_search_root();
  game.game_ply = 0;
  game.forgotten_plies = 0;
  compute_hash();
  game.ply_first[0] = 0;
  forget_hash_exemptions();
  game.set_up_at_start = is_standard_start();
  QUOR_CHECK_POSITION();
}

}  // namespace

void parse_fen(const char* text) { place_parsed_position(read_fen(text)); }

void setup_parsed_position(const ParsedPosition& pos) {
  place_parsed_position(pos);
  start_fresh_game();
}

void setup_position(const char* text) { setup_parsed_position(read_fen(text)); }

void setup_board(const int colors[64], const int pieces[64], int side) {
  for (int sq = 0; sq < 64; ++sq) {
    game.sq_color[sq] = colors[sq];
    game.sq_piece[sq] = pieces[sq];
  }
  game.to_move = side;
  game.waiting = side ^ 1;
  game.castle_rights = 0;
  game.ep_square = NO_SQUARE;
  game.fifty_count = 0;
  game.plies_before_setup = side == BLACK ? 1 : 0;
  rebuild_kept_state();
  start_fresh_game();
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

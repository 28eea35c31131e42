// FEN text in and out, setting up a position, and the text diagram of the
// board. Every set-up of a position goes through setup_parsed_position
// (setup_position and setup_board lead there).
#pragma once

#include <string>

namespace quor {

// What a FEN text says, as a value: the fields of the game state a set-up
// writes, in their layout there. Read without touching the game, so a
// set-up can be looked at before it is made.
struct ParsedPosition {
  int sq_color[64];
  int sq_piece[64];
  int to_move, waiting, castle_rights, ep_square, fifty_count, plies_before_setup;
};

// Reads FEN text, the one grammar for every text a position is set up from:
// the placement (eight ranks of eight squares from rank 8 down, "/" between
// them, pieces "PNBRQK" for White and "pnbrqk" for Black, digits 1-8 for
// empty squares), the side to move ("w" or "b"), castling ("-" or letters
// of "KQkq"), the en-passant square ("-" or a square on rank 3 or 6), the
// half-move clock and the move number (digits), apart by blanks. Fields
// missing at the end are given as the common engines give them: White to
// move, no castling rights, no en-passant square, clock 0, move 1.
// Into `*position`: the counters pinned at 9999 and 999999 (any count from
// the fifty-move limit on is a draw claim, and no game has a million
// moves), move 0 read as move 1; castling rights whose king or rook is not
// on its home square are dropped, and so is an en-passant square that no
// double step of the last move could have given (off the rank the side to
// move captures onto, without the pawn that stepped over it beyond it, or
// with it or the square the pawn left occupied).
// False when the text has not this form: `*fault` (if given) then says why
// in a sentence for the user ("the side to move must be w or b, not x"),
// and `*position` is left as it was. Whether a game can reach the position
// is position_is_possible's to judge (board/legality.h). Reads and writes
// nothing of the game state.
bool read_fen(const char* text, ParsedPosition* position, std::string* fault);

// The standard start position, White to move with every castling right, no
// en-passant square and the fifty-move count at 0 (the move number is not
// looked at).
bool is_standard_start(const ParsedPosition& pos);

// The parsed position on the board, then a fresh game: search_ply, game_ply
// and forgotten_plies 0, the hash computed and ply_first[0] 0, and
// set_up_at_start noting whether this is the standard start position
// (board/game_record.h); the fifty-move count and the move number are the
// text's. The bitboards, material and position_key kept beside the arrays
// are counted afresh. Does not generate moves.
void setup_parsed_position(const ParsedPosition& pos);

// setup_parsed_position for FEN text that the program itself holds: the
// start position, a test's positions. Such text that is no FEN text is a
// fault of the program, which aborts naming it. Text from a user goes
// through setup_position_if_possible (board/legality.h).
void setup_position(const char* text);

// A fresh game as setup_parsed_position starts it, from board arrays in the
// layout of sq_color and sq_piece, `side` to move, no castling rights and no
// en-passant square, the fifty-move count at 0 and move 1.
void setup_board(const int colors[64], const int pieces[64], int side);

// Writes the position as one line of six-field FEN text. The fifty-move count
// and the move number go on from the set-up's, the half-moves whose records
// a long game has forgotten included.
void print_fen();

// Writes the board diagram, rank 8 on top.
void show_board();

}  // namespace quor

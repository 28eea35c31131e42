// FEN text in and out, setting up a position, and the text diagram of the
// board. Every set-up of a position goes through setup_position or
// setup_board.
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

// Reads the six FEN fields (placement, side, castling, en passant, the
// half-move clock and the move number). Lenient: never fails, takes what it
// can by fixed character rules; a missing or unreadable counter reads as a
// game's start (clock 0, move 1). Never writes past the board, sets White
// to move when no side letter is given, drops castling rights whose king or
// rook is not at home and en-passant squares that no last move could have
// given (off the capture rank of the side to move, or without the pawn
// that stepped over them beyond, or with the square or the one the pawn
// left occupied). Reads and writes nothing of the game state.
ParsedPosition read_fen(const char* text);

// Whether `text` has the form of FEN text: a placement of eight ranks of
// eight squares, "w" or "b", castling letters from "KQkq" or "-", an
// en-passant square on rank 3 or 6 or "-", and two counters in digits,
// the fields apart by blanks. Fields missing at the end are given as the
// common engines give them: White to move, no castling rights, no
// en-passant square, clock 0, move 1. When the form holds, `*completed`
// (if given) gets the six fields joined by single blanks. Whether a game
// can reach the position is position_is_possible's to judge.
bool fen_is_well_formed(const char* text, std::string* completed);

// Why `text` does not have the form of FEN text, in a sentence for the
// user ("the side to move must be w or b, not x"); "" when it has it.
std::string fen_form_fault(const char* text);

// read_fen into the board. The bitboards, material and position_key kept
// beside the arrays are counted afresh.
void parse_fen(const char* text);

// The parsed position on the board, then a fresh game: search_ply, game_ply
// and forgotten_plies 0, the hash computed and ply_first[0] 0, and
// set_up_at_start noting whether this is the standard start position
// (board/game_record.h); the fifty-move count and the move number are the
// text's. Does not generate moves.
void setup_parsed_position(const ParsedPosition& pos);

// setup_parsed_position(read_fen(text)).
void setup_position(const char* text);

// A fresh game as setup_position starts it, from board arrays in the layout
// of sq_color and sq_piece, `side` to move, no castling rights and no
// en-passant square, the fifty-move count at 0 and move 1.
void setup_board(const int colors[64], const int pieces[64], int side);

// Writes the position as one line of six-field FEN text. The fifty-move count
// and the move number go on from the set-up's, the half-moves whose records
// a long game has forgotten included.
void print_fen();

// Writes the board diagram, rank 8 on top.
void show_board();

}  // namespace quor

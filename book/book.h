// The opening book: book.txt in the working directory, or else in the folder
// that holds the program, or else in the installed data folder
// (book/data_folder.h); one opening line a text line, moves in coordinate
// text separated by single spaces, each line a game from the standard start
// position. A move is chosen at random among the book's continuations of the
// game so far, weighted by the number of lines that give it. The book is
// read once, when it is opened, into a store of fixed size: a choice costs a
// pass over what was kept, never a read of the file, however large it is.
#pragma once

#include <cstdio>

#include "board/types.h"

namespace quor {

constexpr int BOOK_LINE_SIZE = 256;      // a line's first 255 characters are read, the rest dropped
constexpr int BOOK_MAX_CANDIDATES = 50;  // distinct moves considered
constexpr int BOOK_MAX_GAME_PLY = 25;    // consulted while game_ply is at most this
// The book text kept: each line's first 255 characters (up to a NUL) and an
// end mark. A larger book is read up to the first line that would not fit,
// and the rest of it is not used.
constexpr int BOOK_MAX_TEXT = 8 << 20;

// Seeds the random generator from the calendar time, then opens book.txt
// from the working directory or, when it is not there, from the folder of
// the program or else the data folder, the first of them that holds a
// regular file that can be read, and reads it; prints "Opening book
// missing." when no place has one (no file, a
// FIFO, a device, a directory), and says so when the book was larger than
// BOOK_MAX_TEXT and only its start is used.
void book_open();

// The same for the book at `path`, in place of any book open now: a
// relative path is looked for in the working directory, then beside the
// program, then in the data folder; an absolute one only where it says.
// False, and no book, when none can be opened; prints nothing
// (book_cut_short tells whether the whole book was kept).
bool book_open_path(const char* path);

// Reads the book from an open stream, in place of any book open now (the
// caller closes the stream). Does not seed the random generator.
void book_read(std::FILE* file);

// Whether a book is open, and whether it was larger than the store.
bool book_is_open();
bool book_cut_short();

// Closes the book if it is open.
void book_close();

// A move the book gives for the current position, and the number of its
// lines that continue with it.
struct BookMove {
  Move move;
  int lines;
};

// The book's moves for the current position, in the order the book first
// gives them, into `moves` (room for BOOK_MAX_CANDIDATES); returns their
// number. None under the same conditions as book_choose_move.
int book_moves(BookMove* moves);

// A book move for the current position, taken from the root move list, or
// BOOK_NO_MOVE (all bits set). None unless the game began at the standard
// start position and its record holds every move since
// (record_is_game_from_start), and none past BOOK_MAX_GAME_PLY.
Move book_choose_move();

// True when `line` begins with every character of `game_text`.
bool book_line_matches(const char* game_text, const char* line);

}  // namespace quor

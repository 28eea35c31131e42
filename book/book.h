// The opening book: book.txt in the working directory, or else in the folder
// that holds the program; one opening line a text line, moves in coordinate
// text separated by single spaces. A move is chosen at random among the
// book's continuations of the game so far, weighted by the number of lines
// that give it.
#pragma once

#include "board/types.h"

namespace quor {

constexpr int BOOK_LINE_SIZE = 256;      // a line's first 255 characters are read, the rest dropped
constexpr int BOOK_MAX_CANDIDATES = 50;  // distinct moves considered
constexpr int BOOK_MAX_GAME_PLY = 25;    // consulted while game_ply is at most this

// Seeds the random generator from the calendar time, then opens book.txt
// from the working directory or, when it is not there, from the folder of
// the program, when it is a regular file that can be read; prints "Opening
// book missing." when neither place has one (no file, a FIFO, a device, a
// directory).
void book_open();

// The same for the book at `path`, in place of any book open now: a
// relative path is looked for in the working directory, then beside the
// program. False, and no book, when neither can be opened; prints nothing.
bool book_open_path(const char* path);

// Closes the book if it is open.
void book_close();

// A book move for the current position, taken from the root move list, or
// BOOK_NO_MOVE (all bits set).
Move book_choose_move();

// 1 when `line` begins with every character of `game_text`.
int book_line_matches(const char* game_text, const char* line);

}  // namespace quor

// Reading the front ends' input, in one place: blank-delimited tokens at the
// console, whole lines in XBoard mode, and the words and numbers of a line.
// Input comes from `input_stream`, standard input unless a test or a fuzzer
// puts in another stream.
#pragma once

#include <cstdint>
#include <cstdio>

namespace quor {

extern std::FILE* input_stream;

// A blank: space, tab, line end, carriage return, vertical tab, form feed.
bool is_blank(char c);

// True when the text holds nothing but blanks.
bool only_blanks(const char* text);

// Skips white space and reads one token, however long: the first size - 1
// characters are kept, the rest of the token is read and dropped. The
// character that ended the token stays unread. False at end of input.
bool read_token(char* buffer, int size);

// Reads the rest of the current line, line end consumed and not stored; the
// first size - 1 characters are kept. False when input had already ended.
bool read_rest_of_line(char* buffer, int size);

// Reads one line whole, however long: its first size - 1 characters are
// kept (the line end among them when it fits), and the rest of a longer line
// is read and dropped, so that no part of it is read as a line of its own.
// False at end of input.
bool read_line(char* buffer, int size);

// The first character of `text` that is no blank.
const char* skip_blanks(const char* text);

// Reads the next blank-delimited word of `*text` into `word` (size - 1
// characters kept) and moves `*text` past it; false when no word is left.
bool next_word(const char** text, char* word, int size);

// The next word as a whole number (parse_integer); false, and `*text` not
// moved, when there is no word or it is no number.
bool next_number(const char** text, std::int64_t* value);

// A decimal integer token: optional sign, then digits only. Values past the
// int64 range saturate (far above the int range). False for anything else.
bool parse_integer(const char* text, std::int64_t* value);

// Clamps to the int32 range.
int clamp_to_int(std::int64_t value);

}  // namespace quor

// Reading the front ends' input: blank-delimited tokens at the console
// (whole lines in XBoard and UCI mode come through input/input_reader.h),
// the rest of a line, and a number read from the input. The words and
// numbers of a text already read are text/'s (text/words.h,
// text/numbers.h).
// Input comes from `input_stream`, standard input unless a test or a fuzzer
// puts in another stream.
#pragma once

#include <cstdint>
#include <cstdio>

namespace quor {

extern std::FILE* input_stream;

// Skips white space and reads one token, however long: the first size - 1
// characters are kept, the rest of the token is read and dropped. The
// character that ended the token stays unread. False at end of input.
bool read_token(char* buffer, int size);

// Reads the rest of the current line, line end consumed and not stored; the
// first size - 1 characters are kept. False when input had already ended.
bool read_rest_of_line(char* buffer, int size);

// Reads a whole number from the input as scan_integer reads one from a text
// (text/numbers.h): blanks skipped, an optional sign and the digits after
// it, saturating; the first character after the digits stays unread, so the
// rest of a token such as "1x" is the next token. When no digit follows the
// blanks and sign, the token found instead is read into `token` (its first
// size - 1 characters; size at least 2).
enum class NumberRead { NUMBER, NOT_A_NUMBER, END_OF_INPUT };
NumberRead read_number(std::int64_t* value, char* token, int size);

}  // namespace quor

// Reading the front ends' input: blank-delimited tokens at the console,
// whole lines in XBoard mode. Input comes from `input_stream`, standard
// input unless a test or a fuzzer puts in another stream.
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

// A decimal integer token: optional sign, then digits only. Values past the
// int64 range saturate (far above the int range). False for anything else.
bool parse_integer(const char* text, std::int64_t* value);

// Clamps to the int32 range.
int clamp_to_int(std::int64_t value);

}  // namespace quor

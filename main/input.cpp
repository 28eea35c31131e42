/*
 * Reads tokens and lines from input_stream into fixed buffers, and takes words and numbers out of
 * text already read. The readers consume input beyond the buffer's size but store at most size - 1
 * characters and a terminator, so size must be at least 1.
 */
#include "main/input.h"

#include <cctype>
#include <cstdint>

namespace quor {

std::FILE* input_stream = stdin;

// The cast matters: isspace is undefined for negative values other than EOF, which a plain char
// above 127 may give.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool only_blanks(const char* text) { return *skip_blanks(text) == '\0'; }

const char* skip_blanks(const char* text) {
  while (*text && is_blank(*text)) ++text;
  return text;
}

bool next_word(const char** text, char* word, int size) {
  const char* s = skip_blanks(*text);
  if (!*s) return false;
  int length = 0;
  for (; *s && !is_blank(*s); ++s)
    if (length < size - 1) word[length++] = *s;
  word[length] = '\0';
  *text = s;
  return true;
}

// Works on a copy of the pointer, so a failed read leaves the caller's place unchanged.
bool next_number(const char** text, std::int64_t* value) {
  char word[256];
  const char* s = *text;
  if (!next_word(&s, word, sizeof word) || !parse_integer(word, value)) return false;
  *text = s;
  return true;
}

bool read_line(char* buffer, int size) {
  int c = std::getc(input_stream);
  // Only an end before the first character counts as failure; a last line without a line end is
  // still returned.
  if (c == EOF) return false;
  int length = 0;
  for (; c != EOF; c = std::getc(input_stream)) {
    if (length < size - 1) buffer[length++] = char(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return true;
}

bool read_token(char* buffer, int size) {
  int c;
  do {
    c = std::getc(input_stream);
  } while (c != EOF && is_blank(char(c)));
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && !is_blank(char(c))) {
    if (length < size - 1) buffer[length++] = char(c);
    c = std::getc(input_stream);
  }
  // The blank goes back because it may be the line end: read_rest_of_line then returns an empty
  // text instead of swallowing the following line.
  if (c != EOF) std::ungetc(c, input_stream);
  buffer[length] = '\0';
  return true;
}

bool read_rest_of_line(char* buffer, int size) {
  int c = std::getc(input_stream);
  if (c == EOF) {
    buffer[0] = '\0';
    return false;
  }
  int length = 0;
  while (c != EOF && c != '\n') {
    if (length < size - 1) buffer[length++] = char(c);
    c = std::getc(input_stream);
  }
  buffer[length] = '\0';
  return true;
}

// For -42 the sign is noted, the magnitude grows from 4 to 42 and is negated at the end. A lone
// sign or 4x fails, and *value is then left untouched.
bool parse_integer(const char* text, std::int64_t* value) {
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  // Saturates well inside the int64 range: once the magnitude could
  // overflow on the next digit it is pinned at the ceiling, which any caller
  // clamps to the int range anyway.
  constexpr std::int64_t kCeiling = INT64_C(1) << 62;
  std::int64_t magnitude = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    magnitude = magnitude >= kCeiling / 10 ? kCeiling : magnitude * 10 + (*p - '0');
  if (*p != '\0') return false;
  *value = negative ? -magnitude : magnitude;
  return true;
}

int clamp_to_int(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int(value);
}

}  // namespace quor

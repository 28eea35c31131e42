/*
 * Builds tokens, lines and numbers from single characters of take_input_char, putting back the one
 * that ended a token or number so that the next read starts there.
 */
#include "input/input.h"

#include <cstdint>

#include "input/input_reader.h"
#include "text/numbers.h"
#include "text/words.h"

namespace quor {

std::FILE* input_stream = stdin;

namespace {

bool is_blank_char(int c) { return c != EOF && is_blank(char(c)); }
bool is_digit_char(int c) { return c != EOF && is_digit(char(c)); }

}  // namespace

bool read_token(char* buffer, int size) {
  int c;
  do {
    c = take_input_char();
  } while (is_blank_char(c));
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && !is_blank(char(c))) {
    // One place is kept for the terminator; longer tokens are still read to their end, so their
    // tail is not taken for another token.
    if (length < size - 1) buffer[length++] = char(c);
    c = take_input_char();
  }
  untake_input_char(c);
  buffer[length] = '\0';
  return true;
}

bool read_rest_of_line(char* buffer, int size) {
  int c = take_input_char();
  // Only input that has already ended gives false; an empty line gives true with an empty buffer.
  if (c == EOF) {
    buffer[0] = '\0';
    return false;
  }
  int length = 0;
  while (c != EOF && c != '\n') {
    if (length < size - 1) buffer[length++] = char(c);
    c = take_input_char();
  }
  buffer[length] = '\0';
  return true;
}

NumberRead read_number(std::int64_t* value, char* token, int size) {
  int c;
  do {
    c = take_input_char();
  } while (is_blank_char(c));
  if (c == EOF) return NumberRead::END_OF_INPUT;
  const int sign = c == '-' || c == '+' ? c : 0;
  if (sign) c = take_input_char();
  if (!is_digit_char(c)) {
    // No number: the token found instead, the sign included, for the message.
    int length = 0;
    if (sign) token[length++] = char(sign);
    token[length] = '\0';
    untake_input_char(c);
    // Skipped at a blank, since read_token would pass over it and take the next token: "- 5"
    // reports "-" and leaves " 5" unread.
    if (c != EOF && !is_blank(char(c))) read_token(token + length, size - length);
    return NumberRead::NOT_A_NUMBER;
  }
  std::int64_t magnitude = 0;
  for (; is_digit_char(c); c = take_input_char()) magnitude = add_digit(magnitude, c - '0');
  untake_input_char(c);
  *value = sign == '-' ? -magnitude : magnitude;
  return NumberRead::NUMBER;
}

}  // namespace quor

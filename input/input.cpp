#include "input/input.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "input/input_reader.h"

namespace quor {

std::FILE* input_stream = stdin;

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

bool next_number(const char** text, std::int64_t* value) {
  const char* after = scan_integer(skip_blanks(*text), value);
  if (!after) return false;
  *text = after;
  return true;
}

bool read_token(char* buffer, int size) {
  int c;
  do {
    c = take_input_char();
  } while (c != EOF && is_blank(char(c)));
  if (c == EOF) return false;
  int length = 0;
  while (c != EOF && !is_blank(char(c))) {
    if (length < size - 1) buffer[length++] = char(c);
    c = take_input_char();
  }
  untake_input_char(c);
  buffer[length] = '\0';
  return true;
}

bool read_rest_of_line(char* buffer, int size) {
  int c = take_input_char();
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

namespace {

bool is_digit(int c) { return c != EOF && std::isdigit(static_cast<unsigned char>(c)); }

// One more digit of a magnitude. Saturates well inside the int64 range: once
// the magnitude could overflow on the next digit it is pinned at the
// ceiling, which any caller clamps to the int range anyway.
std::int64_t add_digit(std::int64_t magnitude, int digit) {
  constexpr std::int64_t CEILING = INT64_C(1) << 62;
  return magnitude >= CEILING / 10 ? CEILING : magnitude * 10 + digit;
}

}  // namespace

const char* scan_digits(const char* text, std::int64_t* value) {
  std::int64_t magnitude = 0;
  for (; is_digit(static_cast<unsigned char>(*text)); ++text) magnitude = add_digit(magnitude, *text - '0');
  *value = magnitude;
  return text;
}

const char* scan_integer(const char* text, std::int64_t* value) {
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::int64_t magnitude;
  const char* after = scan_digits(p, &magnitude);
  if (after == p) return nullptr;
  *value = negative ? -magnitude : magnitude;
  return after;
}

NumberRead read_number(std::int64_t* value, char* token, int size) {
  int c;
  do {
    c = take_input_char();
  } while (c != EOF && is_blank(char(c)));
  if (c == EOF) return NumberRead::END_OF_INPUT;
  const int sign = c == '-' || c == '+' ? c : 0;
  if (sign) c = take_input_char();
  if (!is_digit(c)) {
    // No number: the token found instead, the sign included, for the message.
    int length = 0;
    if (sign) token[length++] = char(sign);
    token[length] = '\0';
    untake_input_char(c);
    if (c != EOF && !is_blank(char(c))) read_token(token + length, size - length);
    return NumberRead::NOT_A_NUMBER;
  }
  std::int64_t magnitude = 0;
  for (; is_digit(c); c = take_input_char()) magnitude = add_digit(magnitude, c - '0');
  untake_input_char(c);
  *value = sign == '-' ? -magnitude : magnitude;
  return NumberRead::NUMBER;
}

int clamp_to_int(std::int64_t value) { return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

bool next_word_at(const std::string& text, std::size_t* at, std::string* word) {
  std::size_t i = *at;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i == text.size()) return false;
  const std::size_t start = i;
  while (i < text.size() && !is_blank(text[i])) ++i;
  *word = text.substr(start, i - start);
  *at = i;
  return true;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  std::string word;
  while (next_word_at(text, &at, &word)) words.push_back(word);
  return words;
}

std::string text_after_word(const std::string& text, const std::string& word) {
  std::size_t at = 0;
  std::string w;
  while (next_word_at(text, &at, &w)) {
    if (w != word) continue;
    std::size_t start = at;
    while (start < text.size() && is_blank(text[start])) ++start;
    std::size_t end = text.size();
    while (end > start && is_blank(text[end - 1])) --end;
    return text.substr(start, end - start);
  }
  return "";
}

bool number_word(const std::string& word, std::int64_t* value) {
  const char* end = scan_integer(word.c_str(), value);
  return end && *end == '\0';
}

bool same_ignoring_case(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return i == text.size() && !word[i];
}

}  // namespace quor

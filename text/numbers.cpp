/*
 * Turns decimal text into numbers by moving a pointer over the digits and handing it back, so
 * callers can tell where reading stopped. The signed readers build on scan_digits, which saturates
 * through add_digit; the whole-word checks then require the pointer to have reached the
 * terminator.
 */
#include "text/numbers.h"

#include <algorithm>

#include "text/words.h"

namespace quor {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::int64_t add_digit(std::int64_t magnitude, int digit) {
  // Pinned before the next digit could pass the ceiling, well inside the
  // int64 range.
  constexpr std::int64_t CEILING = INT64_C(1) << 62;
  // The largest magnitude still extended, 461168601842738789, gives at most 4611686018427387899,
  // just under 2^62; a pinned magnitude stays pinned.
  return magnitude >= CEILING / 10 ? CEILING : magnitude * 10 + digit;
}

const char* scan_digits(const char* text, std::int64_t* value) {
  std::int64_t magnitude = 0;
  for (; is_digit(*text); ++text) magnitude = add_digit(magnitude, *text - '0');
  *value = magnitude;
  return text;
}

const char* scan_fraction(const char* text, int places, std::int64_t* value) {
  std::int64_t units = 0;
  int place = 0;
  for (; is_digit(*text); ++text, ++place)
    if (place < places) units = units * 10 + (*text - '0');
  // Pads short fractions: with three places "6" goes 6, 60, 600. After "1259" place is already 4,
  // so nothing is added.
  for (; place < places; ++place) units *= 10;
  *value = units;
  return text;
}

const char* scan_integer(const char* text, std::int64_t* value) {
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::int64_t magnitude;
  const char* after = scan_digits(p, &magnitude);
  // No digit was read, so a lone sign fails and the caller's value stays unwritten.
  if (after == p) return nullptr;
  *value = negative ? -magnitude : magnitude;
  return after;
}

bool next_number(const char** text, std::int64_t* value) {
  const char* after = scan_integer(skip_blanks(*text), value);
  if (!after) return false;
  *text = after;
  return true;
}

bool number_word(const std::string& word, std::int64_t* value) {
  const char* end = scan_integer(word.c_str(), value);
  // "1-" fails here, yet value already holds 1, so use it only on true.
  return end && *end == '\0';
}

bool digits_word(const std::string& word, std::int64_t* value) {
  const char* end = scan_digits(word.c_str(), value);
  return end != word.c_str() && *end == '\0';
}

int clamp_to_int(std::int64_t value) { return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace quor

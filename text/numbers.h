// Whole numbers in text: decimal digits, with or without a sign, as a
// formatted read ("%d") takes them. Numbers saturate instead of overflowing:
// past 2^62 a magnitude stays at 2^62, far above the int range, so that any
// count a user may type, however long, reads as "very large" and the caller
// clamps it to what it allows. Plain text only: nothing of chess and nothing
// of input or output.
#pragma once

#include <cstdint>
#include <string>

namespace quor {

// A decimal digit, 0 to 9.
bool is_digit(char c);

// The magnitude with one more decimal digit after it; pinned at 2^62 once
// the magnitude has reached a tenth of that.
std::int64_t add_digit(std::int64_t magnitude, int digit);

// The decimal digits at the start of `text` as a number, saturating (0 when
// there are none); returns the text after them.
const char* scan_digits(const char* text, std::int64_t* value);

// The digits of a decimal fraction (those after its point) at the start of
// `text`, in units of a tenth to the power `places`: "6" is 600 thousandths,
// "0625" is 62; digits past `places` are dropped. 0 when there are none;
// returns the text after all the digits. `places` is at most 18.
const char* scan_fraction(const char* text, int places, std::int64_t* value);

// Reads a whole number at the start of `text` as a formatted read ("%d")
// does: an optional sign, then decimal digits; reading stops at the first
// character that is no digit. Returns the text after the digits, or null
// when no digit follows the sign.
const char* scan_integer(const char* text, std::int64_t* value);

// The next number of `*text` after blanks (scan_integer), with `*text` moved
// just past its digits, so that the rest of a word such as "7x" is read next;
// false, and `*text` not moved, when no number comes next.
bool next_number(const char** text, std::int64_t* value);

// A word that is a whole number, sign and digits only; false for anything
// else.
bool number_word(const std::string& word, std::int64_t* value);

// A word of decimal digits only, without a sign: a count; false for anything
// else, the empty word included.
bool digits_word(const std::string& word, std::int64_t* value);

// Clamps to the int32 range.
int clamp_to_int(std::int64_t value);

}  // namespace quor

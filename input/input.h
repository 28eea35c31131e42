// Reading the front ends' input: blank-delimited tokens at the console
// (whole lines in XBoard and UCI mode come through input/input_reader.h),
// and the words and numbers of a line.
// Input comes from `input_stream`, standard input unless a test or a fuzzer
// puts in another stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// The first character of `text` that is no blank.
const char* skip_blanks(const char* text);

// Reads the next blank-delimited word of `*text` into `word` (size - 1
// characters kept) and moves `*text` past it; false when no word is left.
bool next_word(const char** text, char* word, int size);

// The same for a string from position `*at`: the next word goes to `word`
// and `*at` moves past it (to where `word` ends); false when none is left.
bool next_word_at(const std::string& text, std::size_t* at, std::string* word);

// The blank-delimited words of a text.
std::vector<std::string> words_of(const std::string& text);

// The text after the first word of `text` that is `word`, blanks around it
// dropped ("" when no word is `word`): a value that may hold blanks.
std::string text_after_word(const std::string& text, const std::string& word);

// A word that is a whole number, sign and digits only, saturating far above
// the int range; false for anything else.
bool number_word(const std::string& word, std::int64_t* value);

// The decimal digits at the start of `text` as a number, saturating far
// above the int range (0 when there are none); returns the text after them.
const char* scan_digits(const char* text, std::int64_t* value);

// Reads a whole number at the start of `text` as a formatted read ("%d")
// does: an optional sign, then decimal digits; reading stops at the first
// character that is no digit. Returns the text after the digits, or null
// when no digit follows the sign. Values past the int64 range saturate (far
// above the int range).
const char* scan_integer(const char* text, std::int64_t* value);

// The next number of `*text` after blanks (scan_integer), with `*text` moved
// just past its digits, so that the rest of a word such as "7x" is read next;
// false, and `*text` not moved, when no number comes next.
bool next_number(const char** text, std::int64_t* value);

// Reads a whole number from the input in the same way: blanks skipped, an
// optional sign and the digits after it; the first character after the
// digits stays unread, so the rest of a token such as "1x" is the next token.
// When no digit follows the blanks and sign, the token found instead is read
// into `token` (its first size - 1 characters; size at least 2).
enum class NumberRead { NUMBER, NOT_A_NUMBER, END_OF_INPUT };
NumberRead read_number(std::int64_t* value, char* token, int size);

// True when `text` is `word` but for the case of its letters: option names
// and values, which GUIs write in either case.
bool same_ignoring_case(const std::string& text, const char* word);

// Clamps to the int32 range.
int clamp_to_int(std::int64_t value);

}  // namespace quor

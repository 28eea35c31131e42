// Blanks and words of a text: how every layer splits a line, a FEN text or
// an option's value into its words, and compares a word with one it expects.
// Plain text only, in the "C" character set (no locale): nothing of chess and
// nothing of input or output.
#pragma once

#include <string>
#include <vector>

namespace quor {

// A blank: space, tab, line end, carriage return, vertical tab, form feed.
bool is_blank(char c);

// True when the text holds nothing but blanks.
bool only_blanks(const char* text);

// The first character of `text` that is no blank.
const char* skip_blanks(const char* text);

// The text with the blanks at both ends dropped.
std::string without_outer_blanks(const std::string& text);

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

// The letter in lower case; any other character as it is.
char lower_case(char c);

// True when `text` is `word` but for the case of its letters: option names
// and values, which GUIs write in either case.
bool same_ignoring_case(const std::string& text, const char* word);

}  // namespace quor

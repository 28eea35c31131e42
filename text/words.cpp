/*
 * Splits text at blanks, with one set of readers for C strings and one for std::string, both
 * resting on is_blank. Each reader advances the caller's position only when it finds a word, so
 * repeated calls walk the text until one returns false.
 */
#include "text/words.h"

namespace quor {

// Tab to carriage return are the adjacent codes 9 to 13, so one range covers five of the six
// blanks.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool only_blanks(const char* text) { return *skip_blanks(text) == '\0'; }

const char* skip_blanks(const char* text) {
  while (*text && is_blank(*text)) ++text;
  return text;
}

std::string without_outer_blanks(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  // Trimming stops at start, so a text of blanks alone gives an empty string rather than a
  // negative length.
  std::size_t end = text.size();
  while (end > start && is_blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

bool next_word(const char** text, char* word, int size) {
  const char* s = skip_blanks(*text);
  if (!*s) return false;
  int length = 0;
  // Keeps scanning after the buffer is full: with size 4, "level" is stored as "lev" and the next
  // read begins after the whole word.
  for (; *s && !is_blank(*s); ++s)
    if (length < size - 1) word[length++] = *s;
  word[length] = '\0';
  *text = s;
  return true;
}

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
  // Compares whole words, so "valueless" does not match "value"; on a match, at already stands
  // just past it.
  while (next_word_at(text, &at, &w))
    if (w == word) return without_outer_blanks(text.substr(at));
  return "";
}

char lower_case(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i]; ++i)
    if (lower_case(text[i]) != lower_case(word[i])) return false;
  // Both must end together: "true" against "tru" stops at i = 3 with a letter left over.
  return i == text.size() && !word[i];
}

}  // namespace quor

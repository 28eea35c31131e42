// The words and numbers of a text, as every layer reads them: blanks of
// each kind, words, whole numbers that saturate rather than overflow, and
// names compared without regard to case.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "text/numbers.h"
#include "text/words.h"

namespace quor::test {

// The six blanks of the "C" character set, and characters that only look
// like one (NUL, the non-breaking space and the next-line code of Latin-1).
TEST(TextWords, BlanksAreTheSixOfTheCharacterSet) {
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) EXPECT_TRUE(is_blank(c)) << int(c);
  for (char c : {'\0', 'a', '_', '-', '\x08', '\x0e', '\x1f', '\x85', '\xa0'})
    EXPECT_FALSE(is_blank(c)) << int(c);
  EXPECT_TRUE(only_blanks(""));
  EXPECT_TRUE(only_blanks(" \t\n\v\f\r"));
  EXPECT_FALSE(only_blanks(" \t.\n"));
  EXPECT_STREQ(skip_blanks("\v\f e2e4 "), "e2e4 ");
  EXPECT_EQ(without_outer_blanks("\r\n name \t value\f\v"), "name \t value");
  EXPECT_EQ(without_outer_blanks(" \t\n"), "");
}

TEST(TextWords, WordsAreApartByAnyRunOfBlanks) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" \t\r\n", {}},
      {"go", {"go"}},
      {"position\tstartpos\v moves  e2e4\r\n", {"position", "startpos", "moves", "e2e4"}},
      {"\fa-b=c\x85 d", {"a-b=c\x85", "d"}},
  };
  for (const auto& c : cases) EXPECT_EQ(words_of(c.text), c.words) << c.text;

  // The word-at-a-time readers agree, and a word longer than the buffer is
  // cut to it while the text moves past all of it.
  const char* text = "  level\t40 0:30\n";
  char word[4];
  ASSERT_TRUE(next_word(&text, word, sizeof word));
  EXPECT_STREQ(word, "lev");
  EXPECT_STREQ(text, "\t40 0:30\n");
  ASSERT_TRUE(next_word(&text, word, sizeof word));
  EXPECT_STREQ(word, "40");
  ASSERT_TRUE(next_word(&text, word, sizeof word));
  EXPECT_STREQ(word, "0:3");
  EXPECT_FALSE(next_word(&text, word, sizeof word));
  EXPECT_STREQ(text, "\n");  // not moved when no word is left

  const std::string line = "setoption name Move Overhead value 30 ";
  std::size_t at = 0;
  std::string next;
  ASSERT_TRUE(next_word_at(line, &at, &next));
  EXPECT_EQ(next, "setoption");
  EXPECT_EQ(line.substr(at), " name Move Overhead value 30 ");
}

TEST(TextWords, TextAfterAWord) {
  const struct {
    const char* text;
    const char* word;
    const char* after;
  } cases[] = {
      {"name BookFile value  my book.txt \n", "value", "my book.txt"},
      {"name Ponder value", "value", ""},
      {"name Ponder", "value", ""},
      {"name valueless value x", "value", "x"},   // whole words only
      {"value a value b", "value", "a value b"},  // the first one
  };
  for (const auto& c : cases) EXPECT_EQ(text_after_word(c.text, c.word), c.after) << c.text;
}

TEST(TextWords, CaseIsIgnoredInLettersOnly) {
  const struct {
    const char* text;
    const char* word;
    bool same;
  } cases[] = {
      {"OwnBook", "ownbook", true},
      {"TRUE", "true", true},
      {"", "", true},
      {"true", "tru", false},
      {"tru", "true", false},
      {"", "x", false},
      {"[", "{", false},  // one apart by 32, as a letter's two cases are, but no letters
      {"@", "`", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(same_ignoring_case(c.text, c.word), c.same) << c.text << " " << c.word;
  EXPECT_EQ(lower_case('Q'), 'q');
  EXPECT_EQ(lower_case('q'), 'q');
  EXPECT_EQ(lower_case('['), '[');
}

// A word that is a number, and a word of digits alone (a count), read whole:
// signs, saturation far past int64, and what is no number at all.
TEST(TextNumbers, WholeWords) {
  const struct {
    const char* word;
    bool number;  // number_word
    bool count;   // digits_word
    std::int64_t value;
  } cases[] = {
      {"0", true, true, 0},
      {"42", true, true, 42},
      {"007", true, true, 7},
      {"-42", true, false, -42},
      {"+42", true, false, 42},
      {"-0", true, false, 0},
      {"9223372036854775807", true, true, INT64_C(1) << 62},  // the ceiling
      {"99999999999999999999999999999999999999", true, true, INT64_C(1) << 62},
      {"-99999999999999999999999999999999999999", true, false, -(INT64_C(1) << 62)},
      {"", false, false, 0},
      {"-", false, false, 0},
      {"+", false, false, 0},
      {"--1", false, false, 0},
      {"1-", false, false, 0},
      {"1 2", false, false, 0},
      {" 1", false, false, 0},
      {"1\n", false, false, 0},
      {"1.5", false, false, 0},
      {"0x10", false, false, 0},
      {"½", false, false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = -1;
    EXPECT_EQ(number_word(c.word, &value), c.number) << c.word;
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.word;
    }
    value = -1;
    EXPECT_EQ(digits_word(c.word, &value), c.count) << c.word;
    if (c.count) {
      EXPECT_EQ(value, c.value) << c.word;
    }
  }
  EXPECT_EQ(clamp_to_int(INT64_C(1) << 62), INT_MAX);
  EXPECT_EQ(clamp_to_int(-(INT64_C(1) << 62)), INT_MIN);
}

// Numbers inside a text: after blanks, and stopping where the digits stop.
TEST(TextNumbers, NumbersInsideAText) {
  const char* text = " \t40 -5x";
  std::int64_t value = 0;
  ASSERT_TRUE(next_number(&text, &value));
  EXPECT_EQ(value, 40);
  ASSERT_TRUE(next_number(&text, &value));
  EXPECT_EQ(value, -5);
  EXPECT_STREQ(text, "x");
  EXPECT_FALSE(next_number(&text, &value));
  EXPECT_STREQ(text, "x");  // not moved
  const char* blank = " \n";
  EXPECT_FALSE(next_number(&blank, &value));

  EXPECT_STREQ(scan_digits("30s", &value), "s");
  EXPECT_EQ(value, 30);
  EXPECT_STREQ(scan_digits("-3", &value), "-3");
  EXPECT_EQ(value, 0);
}

// A decimal fraction in thousandths, as an increment of "0.6" seconds is
// 600 ms: the digits past the third are read and dropped.
TEST(TextNumbers, Fractions) {
  const struct {
    const char* text;
    std::int64_t thousandths;
    const char* rest;
  } cases[] = {
      {"6", 600, ""},
      {"05", 50, ""},
      {"125", 125, ""},
      {"1259", 125, ""},
      {"", 0, ""},
      {"x", 0, "x"},
      {"99999999999999999999999", 999, ""},
      {"5 1", 500, " 1"},
  };
  for (const auto& c : cases) {
    std::int64_t value = -1;
    EXPECT_STREQ(scan_fraction(c.text, 3, &value), c.rest) << c.text;
    EXPECT_EQ(value, c.thousandths) << c.text;
  }
}

}  // namespace quor::test

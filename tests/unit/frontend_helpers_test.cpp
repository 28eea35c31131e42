// The front ends' small helpers: reading tokens and numbers, the XBoard time
// budget and the benchmark's speed figures.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/bench.h"
#include "input/input.h"
#include "tests/support/frontend_session.h"
#include "text/numbers.h"
#include "uci/uci_go.h"
#include "xboard/xboard.h"

namespace quor::test {

TEST(FrontendInput, TokensAreBlankDelimitedWords) {
  const std::string long_word = std::string(255, 'a') + std::string(100, 'b');
  ScriptedInput input("  e2e4\n\n\t" + long_word + " fen\nsb x");
  char token[256];
  ASSERT_TRUE(read_token(token, sizeof token));
  EXPECT_STREQ(token, "e2e4");
  ASSERT_TRUE(read_token(token, sizeof token));
  EXPECT_EQ(std::string(token), std::string(255, 'a'));  // the rest of the word is dropped
  ASSERT_TRUE(read_token(token, sizeof token));
  EXPECT_STREQ(token, "fen");
  ASSERT_TRUE(read_token(token, sizeof token));
  EXPECT_STREQ(token, "sb");
  // The blank after a token stays unread for the set-board line.
  char line[16];
  ASSERT_TRUE(read_rest_of_line(line, sizeof line));
  EXPECT_STREQ(line, " x");
  EXPECT_FALSE(read_token(token, sizeof token));
  EXPECT_FALSE(read_rest_of_line(line, sizeof line));
}

TEST(FrontendInput, RestOfLineKeepsWhatFitsAndConsumesTheLine) {
  ScriptedInput input(std::string(40, 'x') + "\nnext\n");
  char line[16];
  ASSERT_TRUE(read_rest_of_line(line, sizeof line));
  EXPECT_EQ(std::string(line), std::string(15, 'x'));
  ASSERT_TRUE(read_rest_of_line(line, sizeof line));
  EXPECT_STREQ(line, "next");
}

// Numbers are read as a formatted read ("%d") reads them: a sign, the
// digits after it, and the rest of the text left for what reads next.
TEST(FrontendInput, Numbers) {
  const struct {
    const char* text;
    bool is_number;
    int clamped;
    const char* rest;  // what is left after the digits
  } cases[] = {
      {"5", true, 5, ""},
      {"-5", true, -5, ""},
      {"+5", true, 5, ""},
      {"007", true, 7, ""},
      {"2147483647", true, INT_MAX, ""},
      {"2147483648", true, INT_MAX, ""},
      {"-2147483649", true, INT_MIN, ""},
      // Far past the int64 range the digits saturate instead of overflowing
      // ("sd" with twenty 2s once overflowed in the digit loop).
      {"99999999999999999999999999", true, INT_MAX, ""},
      {"22222222222222222222", true, INT_MAX, ""},
      {"9223372036854775808", true, INT_MAX, ""},
      {"-99999999999999999999999999999999", true, INT_MIN, ""},
      {"5x", true, 5, "x"},
      {"1:30", true, 1, ":30"},
      {"5.0", true, 5, ".0"},
      {"7 8", true, 7, " 8"},
      {"", false, 0, nullptr},
      {"-", false, 0, nullptr},
      {"--5", false, 0, nullptr},
      {"+-5", false, 0, nullptr},
      {"x5", false, 0, nullptr},
      {" 5", false, 0, nullptr},  // blanks are skipped by the callers
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    const char* rest = scan_integer(c.text, &value);
    EXPECT_EQ(rest != nullptr, c.is_number) << c.text;
    if (c.is_number && rest) {
      EXPECT_EQ(clamp_to_int(value), c.clamped) << c.text;
      EXPECT_STREQ(rest, c.rest) << c.text;
    }
  }
}

// The same from the input: the character after the digits stays unread, and
// a token that has no number is read whole for the message.
TEST(FrontendInput, NumbersFromTheInput) {
  ScriptedInput input("  12x -7\n+3\t-x abc - 9");
  std::int64_t value = 0;
  char token[256];
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NUMBER);
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(read_token(token, sizeof token));
  EXPECT_STREQ(token, "x");
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NUMBER);
  EXPECT_EQ(value, -7);
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NUMBER);
  EXPECT_EQ(value, 3);
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NOT_A_NUMBER);
  EXPECT_STREQ(token, "-x");
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NOT_A_NUMBER);
  EXPECT_STREQ(token, "abc");
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NOT_A_NUMBER);
  EXPECT_STREQ(token, "-");
  ASSERT_EQ(read_number(&value, token, sizeof token), NumberRead::NUMBER);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(read_number(&value, token, sizeof token), NumberRead::END_OF_INPUT);
}

// "time" gives a twentieth of the remaining clock (centiseconds divided by 20
// first, then times 10 milliseconds) plus the increment of "level", but never
// more than half the remaining clock: the increment is credited only after the
// move, so spending it in advance on a low clock loses on time.
TEST(FrontendXboard, TimeBudget) {
  const struct {
    std::int64_t centiseconds;
    std::int64_t increment_ms;
    int budget_ms;
  } cases[] = {
      {600, 0, 300},
      {600, 1000, 1300},
      {600, 2000, 2300},
      {600, 600, 900},  // an increment of 0.6 s
      {619, 0, 300},
      {620, 0, 310},
      {19, 0, 0},
      {19, 2000, 95},
      {101, 1000, 505},
      {0, 0, 0},
      {INT64_C(1) << 40, 0, INT_MAX},
      // At the far ends of the int64 range the sums once overflowed ("time"
      // with ninety 2s); the budget is the edge of the int range.
      {INT64_MAX, 0, INT_MAX},
      {INT64_MAX, INT64_MAX, INT_MAX},
      {INT64_MIN, 0, INT_MIN},
      {INT64_MIN, INT64_MIN, INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(xboard_time_budget_ms(c.centiseconds, c.increment_ms), c.budget_ms)
        << c.centiseconds << " cs, increment " << c.increment_ms << " ms";
}

// UCI's budget: the same rule on a clock in milliseconds (a twentieth, or
// the time over the moves to go, plus the increment, at most half the
// clock) of the clock less the move overhead, at most the move time less the
// overhead, never below 0. The overhead is kept back once from the clock:
// taken from each move's share, it left nothing of a twentieth of half a
// second, and every move was played at once.
TEST(FrontendUci, MoveBudget) {
  constexpr std::int64_t X = UCI_NOT_GIVEN;
  const struct {
    std::int64_t time_left_ms, increment_ms, moves_to_go, movetime_ms;
    int overhead_ms;
    int budget_ms;
  } cases[] = {
      {60000, 0, 0, X, 0, 3000},      // a twentieth
      {60000, 0, 0, X, 30, 2998},     // a twentieth of the clock less the overhead (59970 ms)
      {60000, 1000, 0, X, 30, 3998},  // plus the increment
      {500, 0, 0, X, 50, 22},         // half a second with an overhead of 50: 450 / 20
      {60000, 0, 0, X, 5000, 2750},
      {60000, 0, 10, X, 0, 6000},  // over the moves to go
      {60000, 0, 1, X, 0, 30000},  // the last move before the control: half the clock
      {100, 1000, 0, X, 0, 50},    // at most half the clock
      {20, 0, 0, X, 30, 0},        // never below 0
      {-50, 0, 0, X, 0, 0},        // a clock already past 0
      {X, 0, 0, 500, 30, 470},     // a move time
      {60000, 0, 0, 500, 0, 500},  // the smaller of the two
      {60000, 0, 0, 100000, 0, 3000},
      {X, 0, 0, X, 0, 2147483647},  // no limit given
      {INT64_MAX, 0, 0, X, 30, 2147483647},
  };
  for (const auto& c : cases)
    EXPECT_EQ(uci_move_budget_ms(c.time_left_ms, c.increment_ms, c.moves_to_go, c.movetime_ms, c.overhead_ms),
              c.budget_ms)
        << c.time_left_ms << " ms, +" << c.increment_ms << ", " << c.moves_to_go << " to go, movetime "
        << c.movetime_ms;
}

// The speed line's figures, printed as the benchmark prints them.
TEST(FrontendBench, SpeedFigures) {
  const struct {
    double nodes;
    int best_ms;
    const char* text;
  } cases[] = {
      {1000000, 2000, "500000 2.056"},
      {243169, 1000, "243169 1.000"},  // the reference speed scores 1
      {1000, 3, "333333 1.371"},       // the speed is truncated, the score is not
      // Divided first: 323 / 5 * 1000 falls just short of 64600 in floating
      // point, where 323 * 1000 / 5 would not.
      {323, 5, "64599 0.266"},
  };
  for (const auto& c : cases) {
    const double nps = bench_nodes_per_second(c.nodes, c.best_ms);
    char text[64];
    std::snprintf(text, sizeof text, "%lld %.3f", static_cast<long long>(nps), bench_score(nps));
    EXPECT_STREQ(text, c.text) << c.nodes << " nodes in " << c.best_ms << " ms";
  }
}

}  // namespace quor::test

// Inputs that once broke the engine (found by fuzzing or the sanitizer
// build), kept so that the fault cannot come back. The sanitizer build runs
// them too, where undefined behaviour aborts the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "main/input.h"
#include "main/xboard.h"
#include "tests/support/run_program.h"

namespace quor::test {

// A number token far beyond the int64 range saturates instead of
// overflowing while its digits are read; the limits then clamp to the int
// range. "sd" followed by twenty 2s once overflowed in the digit loop.
TEST(RobustnessRegression, HugeNumberTokensSaturate) {
  const struct {
    const char* text;
    bool far_above_int;  // else far below
  } cases[] = {
      {"22222222222222222222", true},
      {"9223372036854775807", true},
      {"9223372036854775808", true},
      {"-99999999999999999999999999999999", false},
      {"+461168601842738790", true},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    ASSERT_TRUE(parse_integer(c.text, &value)) << c.text;
    if (c.far_above_int)
      EXPECT_EQ(clamp_to_int(value), INT32_MAX) << c.text;
    else
      EXPECT_EQ(clamp_to_int(value), INT32_MIN) << c.text;
  }
}

// The XBoard budget takes the clock and increment as int64; at the far ends
// of that range its sums once overflowed ("time" with ninety 2s). The budget
// is then the edge of the int range.
TEST(RobustnessRegression, XboardBudgetAtTheInt64Edges) {
  EXPECT_EQ(xboard_time_budget_ms(INT64_MAX, 0), INT32_MAX);
  EXPECT_EQ(xboard_time_budget_ms(INT64_MAX, INT64_MAX), INT32_MAX);
  EXPECT_EQ(xboard_time_budget_ms(INT64_MIN, 0), INT32_MIN);
  EXPECT_EQ(xboard_time_budget_ms(INT64_MIN, INT64_MIN), INT32_MIN);
}

TEST(RobustnessRegression, HugeNumbersAtTheConsoleAndInXboardMode) {
  const std::string digits(90, '2');
  for (const std::string& input :
       {"sd " + digits + "\nst " + digits + "\nsd -" + digits + "\nquit\n",
        "xboard\nst " + digits + "\nsd " + digits + "\ntime " + digits + "\nlevel " + digits + " " + digits +
            " " + digits + "\nping -" + digits + "\nquit\n"}) {
    const ProgramRun run = run_quor(input);
    EXPECT_EQ(run.exit_status, 0) << input;
    EXPECT_EQ(run.errors, "") << input;
  }
}

}  // namespace quor::test

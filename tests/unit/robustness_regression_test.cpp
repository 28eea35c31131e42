// Inputs that once broke the engine (found by fuzzing or the sanitizer
// build), kept so that the fault cannot come back. The sanitizer build runs
// them too, where undefined behaviour aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace quor::test {

// Numbers far past the int64 range, given to every command that reads one,
// in both front ends: they saturate and clamp (the tables of
// frontend_helpers_test.cpp hold the values), and nothing overflows.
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

/*
 * Collects what a callback prints; flushing first keeps text buffered earlier out of the result.
 */
#include "tests/support/captured_output.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quor::test {

std::string captured_output(const std::function<void()>& action) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  action();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

}  // namespace quor::test

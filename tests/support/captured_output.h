// Everything an action writes on standard output, for in-process tests of
// the parts that print.
#pragma once

#include <functional>
#include <string>

namespace quor::test {

std::string captured_output(const std::function<void()>& action);

}  // namespace quor::test

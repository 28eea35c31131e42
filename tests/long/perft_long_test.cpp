// The public perft suites at every depth they list, one test per position
// (the deepest lines take a minute or more each).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/perft.h"
#include "tests/support/perft_suite.h"
#include "tests/support/position.h"

namespace quor::test {

class PerftSuiteLine : public testing::TestWithParam<PerftLine> {};

TEST_P(PerftSuiteLine, EveryDepth) {
  const PerftLine& line = GetParam();
  for (const auto& [depth, leaves] : line.leaves) {
    set_position(line.fen);
    EXPECT_EQ(perft(depth), leaves) << line.source << " " << line.fen << " depth " << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(Public, PerftSuiteLine, testing::ValuesIn(public_perft_suites()),
                         [](const testing::TestParamInfo<PerftLine>& line_info) {
                           std::string name = line_info.param.source;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace quor::test

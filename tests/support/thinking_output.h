// Reading the engine's thinking output back: the console table (a header
// line, then "%3d  %9d  %5d " and the moves, one line per iteration) and the
// XBoard line ("depth score centiseconds nodes" and the moves).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor::test {

struct ThinkingLine {
  int depth = 0;
  int score = 0;
  int centiseconds = 0;  // XBoard lines only
  std::int64_t nodes = 0;
  std::vector<std::string> pv;  // coordinate move texts
};

inline constexpr char TABLE_HEADER[] = "ply      nodes  score  pv";

// True when `line` is exactly a console table line (fields right-aligned in
// their widths, two blanks before the first move, one between moves).
bool parse_table_line(const std::string& line, ThinkingLine* row);

// True when `line` is exactly an XBoard thinking line.
bool parse_xboard_line(const std::string& line, ThinkingLine* row);

// Expects the same lines in the same order, with the same depth, score,
// nodes and line (the time may differ).
void expect_same_thinking(const std::vector<ThinkingLine>& a, const std::vector<ThinkingLine>& b);

// Replaces every console thinking table in `text` (the header and the table
// lines after it) by the line "<thinking>" and returns the result; the tables
// are appended to `tables`. Fails the test when a table's depths do not run
// 1, 2, 3, ... or its node counts go down.
std::string replace_tables(const std::string& text, std::vector<std::vector<ThinkingLine>>* tables);

}  // namespace quor::test

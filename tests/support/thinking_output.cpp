/*
 * Turns printed thinking lines back into fields and checks their layout on the way. Both line
 * parsers pull the numbers out with a regular expression and hand the remaining text to
 * parse_moves. replace_tables uses the console parser to cut tables out of a transcript, so that
 * the rest can be compared as plain text and the tables separately.
 */
#include "tests/support/thinking_output.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <regex>

#include "tests/support/run_program.h"

namespace quor::test {

namespace {

// " m1 m2 ...": each move preceded by exactly one blank.
bool parse_moves(const std::string& text, std::vector<std::string>* pv) {
  static const std::regex moves("( [a-h][1-8][a-h][1-8][nbrq]?)*");
  if (!std::regex_match(text, moves)) return false;
  pv->clear();
  // i stands on the blank before a move: in " e2e4 e7e5" it is 0, then 5. Empty text also matches
  // and leaves the list empty.
  for (std::size_t i = 0; i < text.size(); i = text.find(' ', i + 1)) {
    const std::size_t end = text.find(' ', i + 1);
    pv->push_back(text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
    if (end == std::string::npos) break;
  }
  return true;
}

}  // namespace

bool parse_table_line(const std::string& line, ThinkingLine* row) {
  static const std::regex numbers(" *(\\d+) +(\\d+) +(-?\\d+) (.*)");
  std::smatch m;
  if (!std::regex_match(line, m, numbers)) return false;
  row->depth = std::stoi(m[1]);
  row->nodes = std::stoll(m[2]);
  row->score = std::stoi(m[3]);
  char prefix[64];
  // The expression accepts any run of blanks, so the numbers are printed again in their fixed
  // widths and must equal the start of the line. By then the numbers in *row are already set, even
  // if the result is false.
  std::snprintf(prefix, sizeof prefix, "%3d  %9" PRId64 "  %5d ", row->depth, row->nodes, row->score);
  if (line.compare(0, std::string(prefix).size(), prefix) != 0) return false;
  return parse_moves(line.substr(std::string(prefix).size()), &row->pv);
}

bool parse_xboard_line(const std::string& line, ThinkingLine* row) {
  static const std::regex numbers("(\\d+) (-?\\d+) (\\d+) (\\d+)(.*)");
  std::smatch m;
  if (!std::regex_match(line, m, numbers)) return false;
  row->depth = std::stoi(m[1]);
  row->score = std::stoi(m[2]);
  row->centiseconds = std::stoi(m[3]);
  row->nodes = std::stoll(m[4]);
  return parse_moves(m[5], &row->pv);
}

std::string replace_tables(const std::string& text, std::vector<std::vector<ThinkingLine>>* tables) {
  std::string out;
  bool in_table = false;
  std::string line;
  const bool ended_with_newline = !text.empty() && text.back() == '\n';
  std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    line = lines[i];
    const bool last = i + 1 == lines.size();
    ThinkingLine row;
    const std::string header = TABLE_HEADER;
    // Only the end of the line is compared, and whatever precedes the header is kept in front of
    // "<thinking>".
    if (line.size() >= header.size() &&
        line.compare(line.size() - header.size(), header.size(), header) == 0) {
      // The header may follow a prompt on the same line.
      tables->emplace_back();
      in_table = true;
      out += line.substr(0, line.size() - header.size()) + "<thinking>";
    } else if (in_table && parse_table_line(line, &row)) {
      std::vector<ThinkingLine>& table = tables->back();
      EXPECT_EQ(row.depth, int(table.size()) + 1) << "depths out of order at: " << line;
      if (!table.empty()) {
        EXPECT_GE(row.nodes, table.back().nodes) << "node count went down at: " << line;
      }
      table.push_back(row);
      // Skips the line end below too, so a table row leaves no trace in the result.
      continue;
    } else {
      // The first line that is no table row closes the table; later look-alikes are kept as text
      // until another header.
      in_table = false;
      out += line;
    }
    if (!last || ended_with_newline) out += '\n';
  }
  return out;
}

void expect_same_thinking(const std::vector<ThinkingLine>& a, const std::vector<ThinkingLine>& b) {
  // Stops here on unequal sizes, since the loop indexes b by the size of a.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].depth, b[i].depth);
    EXPECT_EQ(a[i].score, b[i].score);
    EXPECT_EQ(a[i].nodes, b[i].nodes);
    EXPECT_EQ(a[i].pv, b[i].pv);
  }
}

}  // namespace quor::test

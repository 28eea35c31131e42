/*
 * Turns perft suite files into PerftLine records holding a source label, a FEN text and leaf
 * counts by depth. A single reader parses a file, and the functions below it choose the files and,
 * for the public suites, merge them without duplicates.
 */
#include "tests/support/perft_suite.h"

#include <fstream>
#include <set>
#include <sstream>

namespace quor::test {

std::vector<PerftLine> read_perft_suite(const std::string& path) {
  std::vector<PerftLine> lines;
  std::ifstream in(path);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::string text;
  // Skipped lines are counted too, so the label in `source` points at the real line of the file.
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::size_t first_field = text.find(';');
    if (first_field == std::string::npos) continue;
    PerftLine line;
    line.source = name + ":" + std::to_string(number);
    line.fen = text.substr(0, text.find_last_not_of(' ', first_field - 1) + 1);
    std::istringstream fields(text.substr(first_field));
    std::string field;
    // The text starts at the first ';', so the first field is empty and fails the parse; "D3 8902"
    // then stores leaves[3] = 8902.
    while (std::getline(fields, field, ';')) {
      std::istringstream parts(field);
      std::string label;
      std::uint64_t leaves = 0;
      if (parts >> label >> leaves && label.size() > 1 && label[0] == 'D')
        line.leaves[std::stoi(label.substr(1))] = leaves;
    }
    if (!line.leaves.empty()) lines.push_back(line);
  }
  return lines;
}

std::string test_data_path(const std::string& name) { return std::string(QUOR_TEST_DATA) + "/" + name; }

std::vector<PerftLine> known_perft_positions() {
  return read_perft_suite(test_data_path("known_positions.epd"));
}

std::vector<PerftLine> public_perft_suites() {
  std::vector<PerftLine> all;
  // The key includes the counts, so one FEN given with different depths is kept twice.
  std::set<std::pair<std::string, std::map<int, std::uint64_t>>> seen;
  for (const char* file : {"perftsuite.epd", "perft_standard_ethereal.epd"})
    for (const PerftLine& line : read_perft_suite(test_data_path(file)))
      if (seen.insert({line.fen, line.leaves}).second) all.push_back(line);
  return all;
}

}  // namespace quor::test

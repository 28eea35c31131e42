// The public perft suites: one position a line, FEN text followed by
// " ;D<depth> <leaves>" fields. Some lines give only some depths, so the
// depths are read from their labels, not from the field positions.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quor::test {

struct PerftLine {
  std::string source;                   // file name and line number, for messages
  std::string fen;                      // the position (its move counters are not read)
  std::map<int, std::uint64_t> leaves;  // leaves by depth
};

inline void PrintTo(const PerftLine& line, std::ostream* out) { *out << line.source << " " << line.fen; }

// The lines of one suite file (empty when the file cannot be read).
std::vector<PerftLine> read_perft_suite(const std::string& path);

// The path of a file in tests/data.
std::string test_data_path(const std::string& name);

// perftsuite.epd and perft_standard_ethereal.epd from tests/data, each line
// that both files hold taken once.
std::vector<PerftLine> public_perft_suites();

// tests/data/known_positions.epd: the start position, "Kiwipete" and three
// more, with their published figures.
std::vector<PerftLine> known_perft_positions();

}  // namespace quor::test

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
  std::string source;                      // file name and line number, for messages
  std::string fen;                         // the position (its move counters are not read)
  std::map<int, std::uint64_t> leaves;     // leaves by depth
};

inline void PrintTo(const PerftLine& line, std::ostream* out) { *out << line.source << " " << line.fen; }

// The lines of one suite file (empty when the file cannot be read).
std::vector<PerftLine> read_perft_suite(const std::string& path);

// perftsuite.epd and perft_standard_ethereal.epd from the shared data, each
// line that both files hold taken once.
std::vector<PerftLine> shared_perft_suites();

}  // namespace quor::test

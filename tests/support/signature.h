// The search signature pinned in tests/signature.txt, read in one place for
// every test that checks a figure of it (the signature test, the bench from
// the command line, UCI's "go depth 7").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quor::test {

// "search <name> <depth> <FEN>": a fixed search.
struct PinnedSearch {
  std::string name;
  int depth = 0;
  std::string fen;
};

// "result <edition> <name> <nodes> <pv...>": what one edition's search gives.
struct PinnedResult {
  std::string name;
  std::int64_t nodes = 0;
  std::vector<std::string> pv;  // the principal variation of the last iteration
};

struct Signature {
  std::vector<PinnedSearch> searches;
  std::map<std::string, PinnedResult> results;  // the edition's, by name
};

// The searches and `edition`'s results; empty when the file is missing.
Signature read_signature(int edition);

// `edition`'s result for the search `name`: nodes 0 and no line when the
// file has none.
PinnedResult pinned_result(int edition, const std::string& name);

// The moves of a line joined by blanks, as the file writes them.
std::string line_text(const std::vector<std::string>& moves);

}  // namespace quor::test

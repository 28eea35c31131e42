/*
 * Parses the pinned signature file line by line, the first word choosing between a search and a
 * result, and looks up single results by name. Each lookup reads the file again.
 */
#include "tests/support/signature.h"

#include <fstream>
#include <sstream>

namespace quor::test {

Signature read_signature(int edition) {
  Signature signature;
  std::ifstream file(std::string(QUOR_SOURCE_DIR) + "/tests/signature.txt");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "search") {
      PinnedSearch search;
      in >> search.name >> search.depth >> std::ws;
      // The FEN contains blanks, so it is taken as the rest of the line once std::ws has skipped
      // the gap before it.
      std::getline(in, search.fen);
      signature.searches.push_back(search);
    } else if (kind == "result") {
      int its_edition = 0;
      PinnedResult result;
      in >> its_edition >> result.name >> result.nodes;
      for (std::string move; in >> move;) result.pv.push_back(move);
      // Results of other editions are dropped; a repeated name keeps the last one.
      if (its_edition == edition) signature.results[result.name] = result;
    }
  }
  return signature;
}

PinnedResult pinned_result(int edition, const std::string& name) {
  const Signature signature = read_signature(edition);
  const auto found = signature.results.find(name);
  return found == signature.results.end() ? PinnedResult{name, 0, {}} : found->second;
}

std::string line_text(const std::vector<std::string>& moves) {
  std::string text;
  for (const std::string& move : moves) text += (text.empty() ? "" : " ") + move;
  return text;
}

}  // namespace quor::test

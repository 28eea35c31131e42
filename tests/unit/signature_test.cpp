// The search signature: node counts and principal variations of a few fixed
// searches, pinned on purpose in tests/signature.txt. The search is fully
// determined, so any change to move generation, ordering, pruning or the
// evaluation that alters the search shows here at once. A change that means
// to alter the search updates the figures in the same commit, with the
// reason (and the benchmark figures in the commit message, "Bench: ...").
#include <gtest/gtest.h>

#include <cinttypes>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/edition.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "book/book.h"
#include "game/game.h"
#include "search/search.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

struct PinnedSearch {
  std::string name;
  int depth = 0;
  std::string fen;
};

struct PinnedResult {
  std::string name;
  std::int64_t nodes = 0;
  std::string pv;
};

struct Signature {
  std::vector<PinnedSearch> searches;
  std::map<std::string, PinnedResult> results;  // this edition's, by name
};

// Lines: "search <name> <depth> <fen...>" and "result <edition> <name> <nodes> <pv...>".
Signature read_signature() {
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
      std::getline(in, search.fen);
      signature.searches.push_back(search);
    } else if (kind == "result") {
      int edition = 0;
      PinnedResult result;
      in >> edition >> result.name >> result.nodes >> std::ws;
      std::getline(in, result.pv);
      if (edition == kEdition) signature.results[result.name] = result;
    }
  }
  return signature;
}

// The search the console runs after "sd <depth>", without a book.
PinnedResult run_search(const PinnedSearch& search) {
  book_close();
  set_position(search.fen);
  SearchLimits limits;
  limits.depth = search.depth;
  iterate_search(SILENT_REPORT, limits);
  PinnedResult result{search.name, game.node_count, ""};
  for (int j = 0; j < game.pv_end[0]; ++j) {
    if (j) result.pv += ' ';
    result.pv += move_to_text(game.pv_table[0][j]);
  }
  return result;
}

TEST(SearchSignature, MatchesThePinnedFigures) {
  const Signature signature = read_signature();
  ASSERT_GE(signature.searches.size(), 5u) << "tests/signature.txt is missing or incomplete";
  for (const PinnedSearch& search : signature.searches) {
    const PinnedResult got = run_search(search);
    const auto pinned = signature.results.find(search.name);
    std::ostringstream as_pinned;
    as_pinned << "result " << kEdition << ' ' << got.name << ' ' << got.nodes << ' ' << got.pv;
    if (pinned == signature.results.end()) {
      ADD_FAILURE() << "no pinned result; this build gives:\n" << as_pinned.str();
      continue;
    }
    EXPECT_EQ(got.nodes, pinned->second.nodes) << search.name << "; this build gives:\n" << as_pinned.str();
    EXPECT_EQ(got.pv, pinned->second.pv) << search.name << "; this build gives:\n" << as_pinned.str();
  }
}

}  // namespace

}  // namespace quor::test

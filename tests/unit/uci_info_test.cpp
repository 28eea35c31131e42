// Search scores as UCI shows them: hundredths of a pawn where the search
// counts a pawn as 90, and mates in moves.
#include "uci/uci_info.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::test {

TEST(UciInfo, ScoreText) {
  const struct {
    int score;
    const char* text;
  } cases[] = {
      {0, "cp 0"},        {90, "cp 100"},    // a pawn
      {-90, "cp -100"},   {900, "cp 1000"},  // a queen
      {45, "cp 50"},                         // half a pawn
      {44, "cp 49"},                         // 48.9
      {1, "cp 1"},                           // 1.1
      {-1, "cp -1"},      {-86, "cp -96"},   // -95.6
      {9000, "cp 10000"},                    // the largest score that is no mate
      {9999, "mate 1"},                      // the opponent is mated at ply 1
      {9997, "mate 2"},   {9001, "mate 500"},
      {-9998, "mate -1"},                      // mated at ply 2: after one move of each side
      {-9996, "mate -2"}, {-10000, "mate 0"},  // mated already
  };
  for (const auto& c : cases) {
    char text[32];
    uci_score_text(c.score, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text) << c.score;
  }
}

}  // namespace quor::test

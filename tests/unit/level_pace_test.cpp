// A level's pace: how long it takes over a move on a clock, and how hard the
// move looked after its search. The wait itself is in the clock's tests.
#include "search/level_pace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/move_text.h"
#include "game/game.h"
#include "search/level.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

constexpr MoveDifficulty EASIEST_FIRST[] = {MoveDifficulty::FORCED, MoveDifficulty::RECAPTURE,
                                            MoveDifficulty::CLEAR, MoveDifficulty::PLAIN,
                                            MoveDifficulty::SHARP};

// Lines of the root position, best first: each a move text and its score.
RootLines lines_of(const std::vector<std::pair<std::string, int>>& moves) {
  RootLines lines{};
  lines.depth = 4;
  for (const auto& [text, score] : moves) {
    const int index = match_move_text(text.c_str());
    EXPECT_GE(index, 0) << text;
    RootLine& line = lines.line[lines.count++];
    line.score = score;
    line.length = 1;
    line.moves[0] = index >= 0 ? game.move_stack[index].move : Move{};
  }
  return lines;
}

}  // namespace

// The paced moment is a share of full strength's budget, never more than
// the budget nor below 0; harder moves and higher rungs take longer, and the
// documented share holds where it is given: 35% at rung 0, spread down to
// 0.8 by the lowest draw.
TEST(LevelPace, ShareOfFullStrengthsBudget) {
  constexpr std::uint64_t LOWEST_DRAW = 0, HIGHEST_DRAW = ~0ull;
  for (int budget : {0, 1, 30, 600, 3600, 60000}) {
    for (int rung : {-100, 0, 1000, 1900, 1999, 5000}) {
      for (std::uint64_t seed : {LOWEST_DRAW, HIGHEST_DRAW, std::uint64_t(0x5555555555555555ull)}) {
        int before = -1;
        for (MoveDifficulty difficulty : EASIEST_FIRST) {
          SCOPED_TRACE("budget " + std::to_string(budget) + ", rung " + std::to_string(rung) +
                       ", difficulty " + std::to_string(int(difficulty)));
          const int ms = paced_answer_ms(budget, rung, difficulty, seed);
          EXPECT_GE(ms, 0);
          EXPECT_LE(ms, budget);
          EXPECT_GE(ms, before);
          if (budget >= 600 && difficulty != MoveDifficulty::SHARP) {
            EXPECT_GT(ms, before);
          }
          EXPECT_LE(paced_answer_ms(budget, rung - 100, difficulty, seed), ms);
          before = ms;
        }
      }
    }
  }
  EXPECT_EQ(paced_answer_ms(10000, 0, MoveDifficulty::PLAIN, LOWEST_DRAW), 2800);
  EXPECT_EQ(paced_answer_ms(10000, 0, MoveDifficulty::FORCED, LOWEST_DRAW), 336);
  // The sharpest move at the top with the highest draw would overrun: it
  // takes full strength's time, no more.
  EXPECT_EQ(paced_answer_ms(10000, 1999, MoveDifficulty::SHARP, HIGHEST_DRAW), 10000);
}

// How hard a move looked, judged on the board after the search.
TEST(LevelPace, JudgesTheMove) {
  struct Case {
    const char* what;
    const char* fen;
    std::vector<std::string> played;  // game moves after the set-up
    std::vector<std::pair<std::string, int>> lines;
    int chosen;
    MoveDifficulty expected;
  };
  const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  const std::vector<Case> cases = {
      {"one legal move", "7k/8/8/8/8/8/1r6/K7 w - - 0 1", {}, {{"a1b2", 0}}, 0, MoveDifficulty::FORCED},
      {"taking back the pawn",
       START,
       {"e2e4", "d7d5", "e4d5"},
       {{"d8d5", 0}, {"g8f6", -100}},
       0,
       MoveDifficulty::RECAPTURE},
      {"taking back, another move near it",
       START,
       {"e2e4", "d7d5", "e4d5"},
       {{"d8d5", 0}, {"g8f6", -40}},
       0,
       MoveDifficulty::PLAIN},
      {"a capture on a square nothing was taken on",
       START,
       {"e2e4", "d7d5"},
       {{"e4d5", 90}, {"b1c3", -20}},
       0,
       MoveDifficulty::PLAIN},
      {"a level playing the worse line",
       START,
       {"e2e4", "d7d5", "e4d5"},
       {{"d8d5", 0}, {"g8f6", -100}},
       1,
       MoveDifficulty::PLAIN},
      {"in check, two replies",
       "k7/8/8/8/8/8/8/K6r w - - 0 1",
       {},
       {{"a1a2", 0}, {"a1b2", 0}},
       0,
       MoveDifficulty::SHARP},
      {"three moves alike",
       START,
       {},
       {{"e2e4", 20}, {"d2d4", 15}, {"g1f3", 5}, {"a2a3", -40}},
       0,
       MoveDifficulty::SHARP},
      {"a score far from the static one", START, {}, {{"e2e4", 300}, {"d2d4", 20}}, 0, MoveDifficulty::SHARP},
      {"one move two pawns ahead", START, {}, {{"e2e4", 20}, {"a2a3", -170}}, 0, MoveDifficulty::CLEAR},
      {"the worse of two far apart", START, {}, {{"e2e4", 20}, {"a2a3", -170}}, 1, MoveDifficulty::PLAIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_position(c.fen);
    for (const std::string& move : c.played)
      ASSERT_EQ(enter_move_quietly(move.c_str()), MoveEntry::MADE) << move;
    regenerate_root_list();
    EXPECT_EQ(judge_move_difficulty(lines_of(c.lines), c.chosen), c.expected);
  }
}

}  // namespace quor::test

// Several root lines at once, and the levels that choose among them: line 1
// is the single-line search, the other lines are the next best moves, and a
// level plays a legal move within its node budget and its clock.
#include "search/multipv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "console/thinking_table.h"
#include "game/bench.h"
#include "game/game.h"
#include "search/clock.h"
#include "search/level.h"
#include "search/level_pace.h"
#include "search/level_table.h"
#include "search/search.h"
#include "tests/support/board_helpers.h"
#include "tests/support/captured_output.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"
#include "tests/support/thinking_output.h"

namespace quor::test {

namespace {

constexpr char KIWIPETE[] = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

// The console table rows a search printed, after its header.
std::vector<ThinkingLine> rows_of(const std::string& output) {
  std::vector<std::string> lines = split_lines(output);
  std::vector<ThinkingLine> rows;
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return rows;
  EXPECT_EQ(lines[0], TABLE_HEADER);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ThinkingLine row;
    EXPECT_TRUE(parse_table_line(lines[i], &row)) << lines[i];
    rows.push_back(row);
  }
  return rows;
}

SearchLimits limits_of(int depth, int lines = 1, int level = LEVEL_TOP_HUNDREDTHS) {
  SearchLimits limits;
  limits.depth = depth;
  limits.budget_ms = 1 << 30;
  limits.lines = lines;
  limits.level = level;
  return limits;
}

std::string text_of(Move move) { return move.is_none() ? "none" : move_to_text(move); }

std::string answer() { return text_of(game.pv_table[0][0]); }

// The rows of a search of `fen` under `limits`.
std::vector<ThinkingLine> rows_of_search(const std::string& fen, const SearchLimits& limits) {
  set_position(fen);
  return rows_of(captured_output([&] { search_position(console_table_report(), limits); }));
}

// The rows of one depth.
std::vector<ThinkingLine> at_depth(const std::vector<ThinkingLine>& rows, int depth) {
  std::vector<ThinkingLine> found;
  for (const ThinkingLine& row : rows)
    if (row.depth == depth) found.push_back(row);
  return found;
}

}  // namespace

// At every depth line 1 is the single-line search's line with its score, and
// the answer is its move: the later lines leave nothing behind that changes
// the next depth's line 1.
TEST(MultiPv, LineOneIsTheSingleLineSearch) {
  const struct {
    const char* fen;
    int depth;
  } cases[] = {
      {START_FEN, 5},
      {BENCH_FEN, 5},
      {KIWIPETE, 4},
      {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ -", 5},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 6},
  };
  for (const auto& c : cases) {
    const std::vector<ThinkingLine> single = rows_of_search(c.fen, limits_of(c.depth));
    const std::string single_answer = answer();
    ASSERT_EQ(int(single.size()), c.depth) << c.fen;
    for (int lines : {2, 5}) {
      SCOPED_TRACE(std::string(c.fen) + ", lines " + std::to_string(lines));
      const std::vector<ThinkingLine> rows = rows_of_search(c.fen, limits_of(c.depth, lines));
      for (int depth = 1; depth <= c.depth; ++depth) {
        const std::vector<ThinkingLine> here = at_depth(rows, depth);
        ASSERT_EQ(int(here.size()), lines) << "depth " << depth;
        EXPECT_EQ(here[0].score, single[depth - 1].score) << "depth " << depth;
        EXPECT_EQ(here[0].pv, single[depth - 1].pv) << "depth " << depth;
      }
      EXPECT_EQ(answer(), single_answer);
    }
  }
}

// The lines of a depth start with distinct legal moves, each line is a
// sequence of legal moves, and the scores never rise from one line to the
// next.
TEST(MultiPv, LinesAreDistinctLegalMovesInOrder) {
  for (const char* fen : {BENCH_FEN, KIWIPETE, "6k1/5ppp/8/8/8/8/8/R5K1 w - -"}) {
    SCOPED_TRACE(fen);
    const std::vector<ThinkingLine> rows = rows_of_search(fen, limits_of(4, 6));
    for (int depth = 1; depth <= 4; ++depth) {
      const std::vector<ThinkingLine> here = at_depth(rows, depth);
      if (here.empty()) break;  // a mate ended the deepening
      ASSERT_EQ(here.size(), 6u);
      std::set<std::string> first_moves;
      for (std::size_t k = 0; k < here.size(); ++k) {
        ASSERT_FALSE(here[k].pv.empty());
        first_moves.insert(here[k].pv[0]);
        if (k > 0) {
          EXPECT_LE(here[k].score, here[k - 1].score) << "depth " << depth << " line " << k + 1;
        }
        set_position(fen);
        for (const std::string& move : here[k].pv) ASSERT_TRUE(play(move)) << move;
      }
      EXPECT_EQ(first_moves.size(), here.size()) << "depth " << depth;
    }
  }
}

// With more lines asked than there are legal moves, every legal move gets
// its line, once: the king in the corner has three, a king in check two, a
// king whose every other square the rook holds one.
TEST(MultiPv, MoreLinesThanMovesGivesThemAll) {
  for (const char* fen :
       {"7k/8/8/8/8/8/8/K7 w - -", "7k/8/8/8/8/8/1r6/K7 w - -", "k7/8/8/8/8/8/8/K6r w - -"}) {
    SCOPED_TRACE(fen);
    set_position(fen);
    std::vector<std::string> legal = legal_root_moves();
    std::sort(legal.begin(), legal.end());
    const std::vector<ThinkingLine> rows = rows_of_search(fen, limits_of(3, MAX_ROOT_LINES));
    // The root list the front ends match moves against is whole again.
    std::vector<std::string> after = legal_root_moves();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, legal);
    for (int depth = 1; depth <= 3; ++depth) {
      std::vector<std::string> first_moves;
      for (const ThinkingLine& row : at_depth(rows, depth)) {
        ASSERT_FALSE(row.pv.empty());
        first_moves.push_back(row.pv[0]);
      }
      std::sort(first_moves.begin(), first_moves.end());
      EXPECT_EQ(first_moves, legal) << "depth " << depth;
    }
  }
}

// Scores a reader checks by eye: Ra8 is the only mate in one (line 1, mate
// at ply 1), and no other move mates, so line 2 is no mate.
TEST(MultiPv, ScoresOfTheLaterLines) {
  const std::vector<ThinkingLine> rows = rows_of_search("6k1/5ppp/8/8/8/8/8/R5K1 w - -", limits_of(2, 3));
  const std::vector<ThinkingLine> last = at_depth(rows, 2);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0].pv[0], "a1a8");
  EXPECT_EQ(last[0].score, MATE_SCORE - 1);
  EXPECT_LT(last[1].score, MATE_BOUND);
  EXPECT_EQ(answer(), "a1a8");
}

// The calibrated table maps each rung's own Elo to the rung, everything at
// or below the lowest to rung 0, at or above the top to full strength, and
// a higher Elo never to a lower rung.
TEST(Levels, EloToRung) {
  for (const LevelTableRow& row : LEVEL_TABLE) EXPECT_EQ(rung_for_elo(row.elo), row.rung * 100) << row.elo;
  EXPECT_EQ(rung_for_elo(level_elo_min() - 500), 0);
  EXPECT_EQ(rung_for_elo(level_elo_max() + 500), LEVEL_TOP_HUNDREDTHS);
  EXPECT_LE(level_elo_min(), 1000);
  for (int elo = level_elo_min(); elo < level_elo_max(); ++elo)
    ASSERT_LE(rung_for_elo(elo), rung_for_elo(elo + 1)) << elo;
}

// Down the ladder the node budget never grows, so a lower level never
// searches longer than a higher one; only the top is full strength.
TEST(Levels, LowerRungsSearchLess) {
  EXPECT_TRUE(level_settings(LEVEL_TOP_HUNDREDTHS).full_strength);
  for (int at = 0; at < LEVEL_TOP_HUNDREDTHS; ++at) {
    const LevelSettings here = level_settings(at);
    ASSERT_FALSE(here.full_strength) << at;
    ASSERT_GE(here.lines, 1);
    ASSERT_LE(here.lines, MAX_ROOT_LINES);
    if (at > 0) {
      ASSERT_LE(level_settings(at - 1).node_budget, here.node_budget) << at;
    }
  }
}

// Between two rungs whose line counts differ, the count is drawn for each
// move: the upper rung's on as many moves in a hundred as the hundredths past
// the lower rung, so that the strength rises smoothly instead of jumping at
// the midpoint. A whole rung always searches its own count.
TEST(Levels, LineCountDrawnBetweenRungs) {
  const int lines_at_9 = level_settings(900).lines;
  const int lines_at_10 = level_settings(1000).lines;
  ASSERT_NE(lines_at_9, lines_at_10) << "the ladder's line count changes between rungs 9 and 10";
  struct Case {
    int rung_hundredths;
    int upper_percent;  // expected share of moves with rung 10's count
  };
  for (const Case c : {Case{900, 0}, Case{925, 25}, Case{950, 50}, Case{990, 90}, Case{1000, 0}}) {
    const LevelSettings level = level_settings(c.rung_hundredths);
    int upper = 0;
    constexpr int MOVES = 4000;
    for (int seed = 0; seed < MOVES; ++seed) {
      const int lines = draw_level_lines(level, std::uint64_t(seed));
      ASSERT_TRUE(lines == lines_at_9 || lines == lines_at_10) << c.rung_hundredths;
      upper += c.rung_hundredths < 1000 && lines == lines_at_10;
    }
    EXPECT_NEAR(100.0 * upper / MOVES, c.upper_percent, 3.0) << c.rung_hundredths;
  }
  // Rungs 11 and 12 search the same count, and so does every level between.
  ASSERT_EQ(level_settings(1100).lines, level_settings(1200).lines);
  for (std::uint64_t seed = 0; seed < 100; ++seed)
    ASSERT_EQ(draw_level_lines(level_settings(1150), seed), level_settings(1100).lines);
}

// The weighted choice: a line worse by the temperature is chosen about 1/e
// as often as the best, one worse than the allowed loss never, and with a
// temperature of 0 the best always.
TEST(Levels, ChoiceWeightedByScore) {
  RootLines lines{};
  lines.count = 4;
  const int scores[] = {100, 100 - 50, 100 - 100, 100 - 400};
  for (int k = 0; k < 4; ++k) {
    lines.line[k].score = scores[k];
    lines.line[k].length = 1;
  }
  const LevelSettings settings{false, 1000, 4, 4, 0, 50, 300};
  int chosen[4] = {0, 0, 0, 0};
  constexpr int DRAWS = 20000;
  for (int seed = 0; seed < DRAWS; ++seed) ++chosen[choose_level_line(lines, settings, seed)];
  const double total = 1 + std::exp(-1.0) + std::exp(-2.0);
  EXPECT_NEAR(chosen[0], DRAWS / total, DRAWS * 0.02);
  EXPECT_NEAR(chosen[1], DRAWS * std::exp(-1.0) / total, DRAWS * 0.02);
  EXPECT_NEAR(chosen[2], DRAWS * std::exp(-2.0) / total, DRAWS * 0.02);
  EXPECT_EQ(chosen[3], 0);
  const LevelSettings sharp{false, 1000, 4, 4, 0, 0, 300};
  for (int seed = 0; seed < 100; ++seed) EXPECT_EQ(choose_level_line(lines, sharp, seed), 0);
}

// A level's search stops at its node budget (at the clock poll after it)
// and at its clock, and still plays a legal move; at the top, the answer is
// the single-line search's.
TEST(Levels, WithinBudgetAndClockAndLegal) {
  for (int rung : {0, 3, 8, 12}) {
    for (const char* fen : {BENCH_FEN, KIWIPETE, START_FEN}) {
      SCOPED_TRACE(std::string(fen) + ", rung " + std::to_string(rung));
      set_position(fen);
      const std::vector<std::string> legal = legal_root_moves();
      const auto is_legal = [&legal](const std::string& move) {
        return std::find(legal.begin(), legal.end(), move) != legal.end();
      };
      rows_of_search(fen, limits_of(TIMED_DEPTH_LIMIT, 1, rung * 100));
      EXPECT_LT(game.node_count, level_settings(rung * 100).node_budget + 1024);
      EXPECT_TRUE(is_legal(answer())) << answer();

      // The clock runs out at its second poll: the search ends there (the
      // node that polls the clock still counts its own capture search).
      SearchLimits timed = limits_of(TIMED_DEPTH_LIMIT, 1, rung * 100);
      timed.budget_ms = 5;
      use_clock_ms({5000000, 5000000, 5000000 + 5});
      rows_of_search(fen, timed);
      set_clock_source(nullptr);
      EXPECT_LT(game.node_count, 2 * 1024 + 64);
      EXPECT_TRUE(is_legal(answer())) << answer();
    }
  }
}

// A level's pace comes after its search: the same lines and node counts as
// without it, and where only one move is worth playing (a mate in one: every
// other line loses more than the rung ever plays) the same move; the answer
// comes later, but within the budget that full strength would spend. Full
// strength never pauses: its search is the same, and it answers once its
// depth is done, although a pace would have it wait for twelve days.
TEST(Levels, PaceAddsTimeOnly) {
  constexpr int BUDGET_MS = 1500;
  constexpr int RUNG = 800;
  constexpr char MATE_IN_ONE[] = "6k1/5ppp/8/8/8/8/8/R5K1 w - -";
  for (const char* fen : {BENCH_FEN, KIWIPETE, MATE_IN_ONE}) {
    SCOPED_TRACE(fen);
    SearchLimits limits = limits_of(TIMED_DEPTH_LIMIT, 1, RUNG);
    limits.budget_ms = BUDGET_MS;
    const std::vector<ThinkingLine> at_once = rows_of_search(fen, limits);
    const std::int64_t nodes = game.node_count;
    limits.human_pace = true;
    const int start = get_ms();
    const std::vector<ThinkingLine> paced = rows_of_search(fen, limits);
    const int spent = elapsed_ms(start, get_ms());
    expect_same_thinking(paced, at_once);
    EXPECT_EQ(game.node_count, nodes);
    EXPECT_GE(spent, paced_answer_ms(BUDGET_MS, RUNG, MoveDifficulty::FORCED, 0));
    EXPECT_LE(spent, BUDGET_MS + 2000);  // the budget, and a generous allowance for a busy machine
  }
  EXPECT_EQ(answer(), "a1a8");

  SearchLimits full = limits_of(5);
  full.budget_ms = 1 << 30;
  const std::vector<ThinkingLine> plain = rows_of_search(BENCH_FEN, full);
  const std::int64_t nodes = game.node_count;
  full.human_pace = true;
  expect_same_thinking(rows_of_search(BENCH_FEN, full), plain);
  EXPECT_EQ(game.node_count, nodes);
}

}  // namespace quor::test

// The search driver: iterative deepening under the depth limit and the time
// budget, the thinking output in its two formats, and the move it leaves in
// pv_table[0][0].
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "book/book.h"
#include "console/thinking_table.h"
#include "search/clock.h"
#include "search/root_moves.h"
#include "search/search.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"
#include "tests/support/search_support.h"
#include "tests/support/thinking_output.h"
#include "uci/uci_info.h"
#include "xboard/xboard_thinking.h"

namespace quor::test {

namespace {

// The table rows of a mode 1 search, after checking the header.
std::vector<ThinkingLine> table_rows(const std::string& output) {
  const std::vector<std::string> lines = split_lines(output);
  std::vector<ThinkingLine> rows;
  if (lines.empty()) {
    ADD_FAILURE() << "no header";
    return rows;
  }
  EXPECT_EQ(lines[0], TABLE_HEADER);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ThinkingLine row;
    EXPECT_TRUE(parse_table_line(lines[i], &row)) << "'" << lines[i] << "'";
    rows.push_back(row);
  }
  return rows;
}

std::string answer() {
  const Move move = game.pv_table[0][0];
  return move.is_none() ? "none" : move_to_text(move);
}

// Makes the clock stand still until the `check`-th clock check of the
// search, which then finds the 5 ms budget spent: the search stops at node
// 1024 x check. The first reading is the driver's own at the start.
void stop_at_clock_check(int check) {
  std::vector<std::int64_t> readings(check, 5000000);
  readings.push_back(5000000 + 5);
  use_clock_ms(readings);
}

}  // namespace

// A mate score ends the deepening after the iteration that found it. Mate in
// one needs depth 2 (the mated side is seen in the alpha-beta search, not in
// the capture search); mate in two without checks needs depth 4.
TEST(Driver, MateEndsTheDeepening) {
  set_position("6k1/5ppp/8/8/8/8/8/R5K1 w - -");
  std::vector<ThinkingLine> rows = table_rows(run_search(console_table_report(), 6));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].depth, 2);
  EXPECT_EQ(rows[1].score, 9999);
  EXPECT_EQ(rows[1].pv, std::vector<std::string>{"a1a8"});
  EXPECT_EQ(answer(), "a1a8");

  set_position("7k/8/8/8/8/8/R7/1R4K1 w - -");
  rows = table_rows(run_search(console_table_report(), 6));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].score, 9997);
  ASSERT_EQ(rows[3].pv.size(), 3u);
  EXPECT_EQ(answer(), rows[3].pv[0]);
  // The line really mates.
  for (const std::string& move : rows[3].pv) ASSERT_TRUE(play(move)) << move;
  EXPECT_TRUE(legal_root_moves().empty());
  EXPECT_TRUE(side_in_check(game.to_move));
}

// A side without legal moves: -10000 (mated, the deepening stops at once) or
// 0 (stalemated, on to the depth limit), with no moves printed, and no move
// to play.
TEST(Driver, NoLegalMoveAtTheRoot) {
  set_position("7k/6Q1/6K1/8/8/8/8/8 b - -");
  EXPECT_EQ(run_search(console_table_report(), 5), std::string(TABLE_HEADER) + "\n  1          1  -10000 \n");
  EXPECT_EQ(answer(), "none");

  set_position("7k/5Q2/6K1/8/8/8/8/8 b - -");
  const std::vector<ThinkingLine> rows = table_rows(run_search(console_table_report(), 3));
  ASSERT_EQ(rows.size(), 3u);
  for (const ThinkingLine& row : rows) {
    EXPECT_EQ(row.score, 0);
    EXPECT_TRUE(row.pv.empty());
  }
  EXPECT_EQ(answer(), "none");
}

// A depth limit below 1: the header and no iteration, and still a move, the
// first legal one of the root list in generation order. That is the a2 pawn's
// single step in the start position (origin squares run a8 to h1, so a2 is
// White's first piece). With a pinned bishop first in the list, it is the
// king's first step (its directions start up the board towards the a-file).
TEST(Driver, DepthLimitBelowOne) {
  const struct {
    const char* fen;
    int depth_limit;
    const char* answer;
  } cases[] = {
      {START_FEN, 0, "a2a3"},
      {START_FEN, -3, "a2a3"},
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - -", 0, "e1d2"},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    EXPECT_EQ(run_search(console_table_report(), c.depth_limit), std::string(TABLE_HEADER) + "\n") << c.fen;
    EXPECT_EQ(answer(), c.answer) << c.fen << " depth " << c.depth_limit;
    EXPECT_EQ(run_search(SILENT_REPORT, c.depth_limit), "");
    EXPECT_EQ(run_search(xboard_thinking_report(), c.depth_limit), "");
    EXPECT_EQ(answer(), c.answer) << c.fen << " depth " << c.depth_limit;
  }
}

// With the game record nearly full the root returns the static evaluation
// at once: one node per iteration, lines without moves, no move to play.
TEST(Driver, GameRecordFullAtTheRoot) {
  set_position("4k3/8/8/8/8/8/4P3/4K3 w - -");
  pretend_quiet_moves(399);
  EXPECT_EQ(run_search(console_table_report(), 2),
            std::string(TABLE_HEADER) + "\n  1          1     50 \n  2          2     50 \n");
  EXPECT_EQ(answer(), "none");
}

// The console table: fixed columns, the nodes of all iterations so far, the
// best line, and the move to play is the first move of the last line. The
// position is as before.
TEST(Driver, ConsoleTable) {
  set_position("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -");
  const PositionSnapshot before = PositionSnapshot::take();
  const std::vector<ThinkingLine> rows = table_rows(run_search(console_table_report(), 4));
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].depth, int(i) + 1);
    EXPECT_FALSE(rows[i].pv.empty());
    if (i > 0) {
      EXPECT_GT(rows[i].nodes, rows[i - 1].nodes);
    }
  }
  EXPECT_EQ(rows.back().nodes, game.node_count);
  EXPECT_EQ(answer(), rows.back().pv[0]);
  EXPECT_EQ(game.time_up, 0);
  EXPECT_TRUE(PositionSnapshot::take() == before);
}

// The XBoard line: depth, score, centiseconds (truncated) and nodes, then
// the moves. The clock is read once at the start and once for the line.
TEST(Driver, XboardLine) {
  // After Qxd5 White keeps 900 + 30 against the Black king's 30: a queen,
  // which XBoard shows in hundredths of a pawn as 1000.
  set_position("4k3/8/8/3p4/8/8/8/3QK3 w - -");
  use_clock_ms({7000000, 7000129});
  const std::string output = run_search(xboard_thinking_report(), 1);
  set_clock_source(nullptr);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(output, m, std::regex(R"(1 1000 12 (\d+) d1d5\n)"))) << output;
  EXPECT_EQ(std::stoll(m[1].str()), game.node_count);
  EXPECT_EQ(clock_reads(), 2);
}

// The UCI line: the same figures, the score in hundredths of a pawn (the
// queen of 900 shows as 1000), the time in milliseconds and the speed.
TEST(Driver, UciLine) {
  set_position("4k3/8/8/3p4/8/8/8/3QK3 w - -");
  use_clock_ms({7000000, 7000129});
  const std::string output = run_search(uci_info_report(), 1);
  set_clock_source(nullptr);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      output, m, std::regex(R"(info depth 1 score cp 1000 nodes (\d+) nps (\d+) time 129 pv d1d5\n)")))
      << output;
  EXPECT_EQ(std::stoll(m[1].str()), game.node_count);
  EXPECT_EQ(std::stoll(m[2].str()), game.node_count * 1000 / 129);
}

// A book move is the answer at once: nothing is printed and the previous
// search's counters and tables stay as they were.
TEST(Driver, BookMoveAnswersFirst) {
  set_position(START_FEN);
  open_book_text("e2e4 e7e5\n");
  game.node_count = 4321;
  game.time_up = 1;
  game.history_scores[12][28] = 7;
  game.pv_table[1][1] = make_move_word(12, 28, 0, MF_PAWN_MOVE | MF_DOUBLE_PUSH);
  game.pv_end[0] = 3;
  EXPECT_EQ(run_search(console_table_report(), 4), "");
  EXPECT_EQ(answer(), "e2e4");
  EXPECT_EQ(game.node_count, 4321);
  EXPECT_EQ(game.time_up, 1);
  EXPECT_EQ(game.history_scores[12][28], 7);
  EXPECT_EQ(game.pv_table[1][1].word(), make_move_word(12, 28, 0, MF_PAWN_MOVE | MF_DOUBLE_PUSH).word());
  EXPECT_EQ(game.pv_end[0], 3);
  book_close();
}

// search_position searches whatever the book holds.
TEST(Driver, SearchPositionLeavesTheBookAlone) {
  set_position(START_FEN);
  open_book_text("e2e4 e7e5\n");
  SearchLimits limits;
  limits.depth = 2;
  const std::string output = captured_output([&] { search_position(xboard_thinking_report(), limits); });
  EXPECT_EQ(split_lines(output).size(), 2u) << output;
  EXPECT_GT(game.node_count, 0);
  book_close();
}

// Restricted root moves: only those are searched. Here a1a8 mates at once;
// kept to two king moves the search chooses between them and sees no mate;
// kept to one, it plays that one; the restriction lifted, it mates again.
TEST(Driver, RestrictedRootMoves) {
  const char* fen = "6k1/5ppp/8/8/8/8/8/R5K1 w - -";
  const auto root_move = [](const char* text) { return game.move_stack[match_move_text(text)].move; };
  const struct {
    std::vector<std::string> allowed;
    std::vector<std::string> answers;
  } cases[] = {
      {{"g1f1", "g1h2"}, {"g1f1", "g1h2"}},
      {{"a1a7"}, {"a1a7"}},
      {{}, {"a1a8"}},
  };
  for (const auto& c : cases) {
    set_position(fen);
    std::vector<Move> moves;
    for (const std::string& text : c.allowed) moves.push_back(root_move(text.c_str()));
    SearchLimits limits;
    limits.depth = 3;
    limits.root_moves = moves.data();
    limits.root_move_count = int(moves.size());
    const std::vector<ThinkingLine> rows =
        table_rows(captured_output([&] { iterate_search(console_table_report(), limits); }));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::count(c.answers.begin(), c.answers.end(), answer()), 1) << answer();
    EXPECT_EQ(rows.back().score > MATE_BOUND, c.allowed.empty()) << rows.back().score;
  }
}

// "searchmoves" searches the moves it is given in the order the search
// would try them anyway, in a list of its own beside the game's root list:
// the same moves given in another order search the same tree; all root moves
// given search the tree of the unrestricted search; the answer is one of the
// moves given; and the game's root list stays as generated, move for move.
TEST(Driver, SearchmovesBesideTheGameRootList) {
  const struct {
    const char* fen;
    int depth;
    std::vector<std::string> allowed;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 5, {"g1f3", "d2d4", "e2e4"}},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", 5, {"e7e5", "b8c6", "g8f6"}},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, {"d5e6", "a2a3", "e1g1"}},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 6, {"e2e4", "b4c4"}},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    const std::string generated = root_moves_text();
    const auto search = [&](const std::vector<std::string>& texts) {
      std::vector<Move> moves;
      for (const std::string& text : texts)
        moves.push_back(game.move_stack[match_move_text(text.c_str())].move);
      SearchLimits limits;
      limits.depth = c.depth;
      limits.root_moves = moves.data();
      limits.root_move_count = int(moves.size());
      iterate_search(SILENT_REPORT, limits);
      EXPECT_EQ(root_moves_text(), generated) << c.fen;
      return std::make_pair(game.node_count, answer());
    };
    const auto given = search(c.allowed);
    EXPECT_EQ(std::count(c.allowed.begin(), c.allowed.end(), given.second), 1)
        << c.fen << " " << given.second;
    EXPECT_EQ(search({c.allowed.rbegin(), c.allowed.rend()}), given) << c.fen;

    std::vector<std::string> every;
    std::istringstream words(generated);
    for (std::string word; words >> word;) every.push_back(word);
    EXPECT_EQ(search(every), search({})) << c.fen;
  }
}

// Time budget 0: the first clock check, at node 1024, stops the search. The
// nodes under way finish their current child only, the interrupted
// iteration prints nothing, and the position is restored.
TEST(Driver, StopAtTheFirstClockCheck) {
  set_position("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const PositionSnapshot before = PositionSnapshot::take();
  const std::vector<ThinkingLine> rows = table_rows(run_search(console_table_report(), 10, 0));
  EXPECT_EQ(game.time_up, 1);
  EXPECT_GE(game.node_count, 1024);
  EXPECT_LT(game.node_count, 2048);
  EXPECT_LT(rows.size(), 10u);
  for (const ThinkingLine& row : rows) EXPECT_LT(row.nodes, 1024);
  EXPECT_TRUE(PositionSnapshot::take() == before);
}

// After a stop the answer is the best root move completed so far, or the
// previous iteration's. With a queen to take for nothing, that is Rxd5
// wherever the search stops once an iteration has completed.
TEST(Driver, AnswerAfterAStop) {
  for (int check = 1; check <= 8; ++check) {
    set_position("4k3/8/8/3q4/8/8/8/3RK3 w - -");
    const PositionSnapshot before = PositionSnapshot::take();
    stop_at_clock_check(check);
    const std::vector<ThinkingLine> rows = table_rows(run_search(console_table_report(), 30, 5));
    set_clock_source(nullptr);
    EXPECT_EQ(game.time_up, 1) << check;
    ASSERT_FALSE(rows.empty()) << check;
    for (const ThinkingLine& row : rows) EXPECT_EQ(row.pv[0], "d1d5") << check;
    EXPECT_EQ(answer(), "d1d5") << check;
    EXPECT_TRUE(PositionSnapshot::take() == before) << check;
  }
}

// Thirty queens: the first root move of iteration 1 opens a capture search of
// far more than 1024 nodes, so the stop at node 1024 comes before any root
// move is complete. The answer is the move the search was working on: queen
// takes queen scores highest of all, and of the equal captures a2xa7 comes
// first in the list (the a2 queen is White's first piece, and its step
// towards rank 8 its first direction to reach a Black piece).
TEST(Driver, StopBeforeAnyRootMoveIsComplete) {
  set_position("qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - -");
  EXPECT_EQ(run_search(console_table_report(), 5, 0), std::string(TABLE_HEADER) + "\n");
  EXPECT_EQ(game.time_up, 1);
  EXPECT_EQ(answer(), "a2a7");
}

}  // namespace quor::test

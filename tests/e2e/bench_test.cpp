// The benchmark: once in full through the program, and on clocks of our own
// making in-process, where each search stops at its first clock check.
#include "game/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "board/edition.h"
#include "board/fen.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "book/book.h"
#include "console/thinking_table.h"
#include "game/game.h"
#include "search/clock.h"
#include "tests/support/frontend_session.h"
#include "tests/support/position.h"
#include "tests/support/program_session.h"
#include "tests/support/run_program.h"
#include "tests/support/signature.h"
#include "tests/support/thinking_output.h"

namespace quor::test {

namespace {

std::string bench_diagram() {
  return board_diagram(
      {".rb..rk.", "p....ppp", ".p.qp.n.", "...n..N.", "..pP....", "..P...P.", "PPQ..PBP", "R.B.R.K."});
}

std::string regex_escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// The speed line the figures give: nodes per second from the nodes divided by
// the milliseconds, then times 1000, printed truncated; the score against the
// reference speed of 243169 nodes per second.
std::string speed_line(std::int64_t nodes, int best_ms) {
  const double nps = double(nodes) / best_ms * 1000;
  char line[128];
  std::snprintf(line, sizeof line, "Nodes per second: %lld (Score: %.3f)", static_cast<long long>(nps),
                nps * (1.0 / 243169));
  return line;
}

// Runs the benchmark in-process with stdout captured; the thinking tables are
// replaced by "<thinking>" and returned in `tables`.
std::string bench_in_process(std::vector<std::vector<ThinkingLine>>* tables) {
  const std::string output = captured_output([] { run_benchmark(console_table_report()); });
  return replace_tables(output, tables);
}

// Clocks for the in-process runs. Each reading taken while a search is still
// running puts the clock far past the budget of 33554432 ms, so the search
// stops at its first clock check, after about a thousand nodes.

// Seconds only, 40000 s on per reading until the search has stopped: every
// search takes exactly 40000000 ms.
ClockReading clock_without_ms() {
  static std::int64_t seconds = 1000;
  if (!game.time_up) seconds += 40000;
  return ClockReading{seconds, 0};
}

// The same with milliseconds: every search takes exactly 40000123 ms.
ClockReading clock_with_ms() {
  static std::int64_t ms = 1234567;
  if (!game.time_up) ms += 40000123;
  return ClockReading{ms / 1000, int(ms % 1000)};
}

// Once a search has stopped it reads again what it read when that search
// began: every search takes 0 ms. With or without milliseconds.
template <int MILLIS>
ClockReading standing_clock() {
  static bool search_starts = true;
  static std::int64_t start_ms = 5000000 + MILLIS;
  std::int64_t ms;
  if (game.time_up) {
    search_starts = true;
    ms = start_ms;
  } else if (search_starts) {
    search_starts = false;
    start_ms += 1000;
    ms = start_ms;
  } else {
    ms = start_ms + 40000000;  // a clock check: the deadline has passed
  }
  return ClockReading{ms / 1000, int(ms % 1000)};
}

// The benchmark position on the board, the game record empty, the book
// closed, no move list of its own; and the game's own limits as they were
// (the benchmark's searches have limits of their own).
void expect_benchmark_position_stays() {
  EXPECT_EQ(current_fen(), BENCH_FEN);
  EXPECT_EQ(captured_output([] { show_board(); }), bench_diagram());
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_FALSE(book_is_open());
  EXPECT_EQ(game_move_limits().depth, 3);
  EXPECT_EQ(game_move_limits().budget_ms, 33554432);
}

// A game in progress with the book open, as the benchmark finds it.
void start_a_game_with_the_book_open() {
  set_position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
  book_open();
  ASSERT_TRUE(book_is_open());
  set_depth_limit(3);
}

}  // namespace

// The benchmark's FEN text is the position drawn above and the one pinned as
// "bench" in tests/signature.txt, and it reads back as written: every field
// is as the engine writes it, none dropped or filled in by the reader. The
// bench's node count is the signature's (FromTheCommandLine), so the bench
// searches that position with these counters.
TEST(Bench, FenIsThePinnedPosition) {
  set_position(BENCH_FEN);
  EXPECT_EQ(current_fen(), BENCH_FEN);
  EXPECT_EQ(captured_output([] { show_board(); }), bench_diagram());

  const Signature signature = read_signature(kEdition);
  const auto pinned = std::find_if(signature.searches.begin(), signature.searches.end(),
                                   [](const PinnedSearch& search) { return search.name == "bench"; });
  ASSERT_NE(pinned, signature.searches.end()) << "no bench search in tests/signature.txt";
  EXPECT_EQ(pinned->depth, BENCH_DEPTH);
  set_position(pinned->fen);
  EXPECT_EQ(current_fen(), BENCH_FEN) << "tests/signature.txt pins the bench at " << pinned->fen;
}

// The whole benchmark at depth 7 through the program, with a game going on
// and the computer playing White before it.
TEST(Bench, FullRunThroughTheConsole) {
  const ProgramRun run = run_quor("sd 1\non\nbench\nd\nfen\nquit\n");
  EXPECT_EQ(run.exit_status, 0);
  const std::string startup = startup_text(false);
  ASSERT_EQ(run.output.compare(0, startup.size(), startup), 0);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string replies = replace_tables(run.output.substr(startup.size()), &tables);

  const std::string P = "\nquor> ";
  const std::string timed = "<thinking>\nTime: (\\d+) ms\n";
  const std::regex expected(regex_escaped(P) + "<thinking>\nComputer's move: [a-h][1-8][a-h][1-8]\n" +
                            regex_escaped(P + bench_diagram()) + timed + timed + timed +
                            "\nNodes: (\\d+)\nBest time: (\\d+) ms\n(Nodes per second: .*)\n"
                            "Opening book missing\\.\n" +
                            // After it: the start position, nobody playing for the computer.
                            regex_escaped(P + start_diagram() + P + START_FEN_WRITTEN + "\n" + P));
  std::smatch m;
  ASSERT_TRUE(std::regex_match(replies, m, expected)) << replies;

  // Three searches to depth 7, the same three times: nothing of one search
  // carries over into the next.
  ASSERT_EQ(tables.size(), 4u);
  for (int run_index = 1; run_index <= 3; ++run_index) {
    const std::vector<ThinkingLine>& table = tables[run_index];
    ASSERT_EQ(table.size(), 7u);
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i].nodes, tables[1][i].nodes);
      EXPECT_EQ(table[i].score, tables[1][i].score);
      EXPECT_EQ(table[i].pv, tables[1][i].pv);
    }
  }
  // The node count is the third search's; the best time is the smallest.
  const std::int64_t nodes = std::stoll(m[4]);
  const int best = std::stoi(m[5]);
  EXPECT_EQ(nodes, tables[3].back().nodes);
  EXPECT_EQ(best, std::min({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])}));
  ASSERT_GT(best, 0);
  EXPECT_EQ(m[6].str(), speed_line(nodes, best));
}

// "quor3 bench" on the command line: the benchmark alone, with the
// signature's node count (tests/signature.txt), and the end.
TEST(Bench, FromTheCommandLine) {
  const std::int64_t pinned_nodes = pinned_result(kEdition, "bench").nodes;
  ASSERT_GT(pinned_nodes, 0) << "no bench result in tests/signature.txt";
  const std::string nodes = std::to_string(pinned_nodes);
  ProgramSession quor(program_path(), "", {"bench"});
  quor.close_input();
  EXPECT_EQ(quor.wait_for_exit(), 0);
  std::vector<std::vector<ThinkingLine>> tables;
  std::string text;
  for (const std::string& l : quor.rest()) text += l + "\n";
  const std::string replies = replace_tables(text, &tables);
  const std::string timed = "<thinking>\nTime: \\d+ ms\n";
  EXPECT_TRUE(std::regex_match(
      replies, std::regex(regex_escaped(bench_diagram()) + timed + timed + timed + "\nNodes: " + nodes +
                          "\nBest time: \\d+ ms\nNodes per second: .*\n"
                          "Opening book missing\\.\n")))
      << replies;
  EXPECT_EQ(quor.errors(), "");
}

TEST(Bench, ClockWithoutMillisecondsGivesTheWarning) {
  WorkingDirectory here(make_book_dir("e2e4 e7e5\n"));
  start_a_game_with_the_book_open();
  game.clock_has_ms = 0;  // as at program start: no reading with milliseconds yet
  set_clock_source(clock_without_ms);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string output = bench_in_process(&tables);
  set_clock_source(nullptr);
  const std::string timed = "<thinking>\nTime: 40000000 ms\n";
  EXPECT_TRUE(std::regex_match(
      output, std::regex(regex_escaped(bench_diagram()) + timed + timed + timed +
                         "\nNodes: \\d+\nBest time: 40000000 ms\n"
                         "\nThe system clock is apparently only accurate\n"
                         "to the second, so the benchmark cannot time the search\\.\n"
                         "\\(The clock is read by get_ms\\(\\) in search/clock\\.cpp\\.\\)\n\n")))
      << output;
  EXPECT_EQ(tables.size(), 3u);
  expect_benchmark_position_stays();
}

TEST(Bench, BestTimeOfZeroIsInvalid) {
  WorkingDirectory here(make_book_dir("e2e4 e7e5\n"));
  start_a_game_with_the_book_open();
  set_clock_source(standing_clock<7>);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string output = bench_in_process(&tables);
  set_clock_source(nullptr);
  const std::string timed = "<thinking>\nTime: 0 ms\n";
  EXPECT_TRUE(std::regex_match(output, std::regex(regex_escaped(bench_diagram()) + timed + timed + timed +
                                                  "\nNodes: \\d+\nBest time: 0 ms\n\\(invalid\\)\n")))
      << output;
  expect_benchmark_position_stays();
}

// A clock without milliseconds is reported before a best time of 0.
TEST(Bench, ClockWarningComesBeforeInvalid) {
  WorkingDirectory here;
  set_position(START_FEN);
  game.clock_has_ms = 0;  // as at program start: no reading with milliseconds yet
  set_clock_source(standing_clock<0>);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string output = bench_in_process(&tables);
  set_clock_source(nullptr);
  EXPECT_TRUE(std::regex_search(output, std::regex("\nBest time: 0 ms\n\nThe system clock is "
                                                   "apparently only accurate\n[^\n]*\n[^\n]*\n\n$")))
      << output;
  EXPECT_EQ(current_fen(), BENCH_FEN);
}

// A measurement that succeeds puts the game back at the start position with
// the book open again and the root list generated.
TEST(Bench, SuccessRestoresTheStartPosition) {
  WorkingDirectory here(make_book_dir("e2e4 e7e5\n"));
  start_a_game_with_the_book_open();
  set_clock_source(clock_with_ms);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string output = bench_in_process(&tables);
  set_clock_source(nullptr);
  const std::string timed = "<thinking>\nTime: 40000123 ms\n";
  std::smatch m;
  ASSERT_TRUE(std::regex_match(output, m,
                               std::regex(regex_escaped(bench_diagram()) + timed + timed + timed +
                                          "\nNodes: (\\d+)\nBest time: 40000123 ms\n(.*)\n")))
      << output;
  EXPECT_EQ(m[2].str(), speed_line(std::stoll(m[1]), 40000123));
  EXPECT_EQ(current_fen(), START_FEN_WRITTEN);
  EXPECT_TRUE(book_is_open());
  // The twenty moves of the start position and the two castling moves,
  // generated by the rights alone.
  EXPECT_EQ(game.ply_first[1], 22) << root_moves_text();
  EXPECT_EQ(game_move_limits().depth, 3);
  EXPECT_EQ(game_move_limits().budget_ms, 33554432);
}

TEST(Bench, SuccessWithoutABookSaysSo) {
  WorkingDirectory here;
  set_position(START_FEN);
  set_clock_source(clock_with_ms);
  std::vector<std::vector<ThinkingLine>> tables;
  const std::string output = bench_in_process(&tables);
  set_clock_source(nullptr);
  EXPECT_TRUE(std::regex_search(
      output, std::regex("\nBest time: 40000123 ms\nNodes per second: [^\n]*\nOpening book missing\\.\n$")))
      << output;
  EXPECT_FALSE(book_is_open());
}

}  // namespace quor::test

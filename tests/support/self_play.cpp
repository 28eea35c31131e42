/*
 * Runs a whole game in the console program first, then replays its captured output line by line on
 * the in-process engine. Each move line is played on the referee, which says what result must
 * follow; that expectation stays pending until the next event line or the end of the output
 * settles it. Blank lines, thinking lines and the set-up FEN settle nothing. The replay works on
 * the engine's global state and leaves it at the last position reached.
 */
#include "tests/support/self_play.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "board/attack.h"
#include "board/game_state.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"
#include "tests/support/referee.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

std::string script_for(const SelfPlayGame& g) {
  std::ostringstream s;
  if (!g.fen.empty()) s << "sb " << g.fen << "\n";
  s << "sd " << g.depth << "\n";
  for (int i = 0; i < g.turns; ++i) s << "on\noff\n";
  // `after` goes in as it stands, so it must bring its own line end, or "quit" would join its last
  // line.
  s << g.after << "quit\n";
  return s.str();
}

// The current position as FEN text, without its line end.
std::string fen_now() {
  std::string fen = fen_text();
  if (!fen.empty() && fen.back() == '\n') fen.pop_back();
  return fen;
}

bool is_result_line(const std::string& line) {
  return line == "0-1 {Black mates}" || line == "1-0 {White mates}" || line == "1/2-1/2 {Stalemate}" ||
         line == "1/2-1/2 {Draw by repetition}" || line == "1/2-1/2 {Draw by fifty move rule}";
}

// Lines of the thinking table: the header and one line per iteration.
// An iteration line reads: depth, nodes, score (three numbers after blanks),
// then the moves of its line.
bool is_thinking_line(const std::string& line) {
  if (line.rfind("ply ", 0) == 0) return true;
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    const std::size_t blanks = at;
    while (at < line.size() && line[at] == ' ') ++at;
    // Only the first number may start without a blank, which rules out "1-0 {White mates}": after
    // the 1 comes '-', not a blank.
    if (field > 0 && at == blanks) return false;
    if (field == 2 && at < line.size() && line[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at == digits) return false;
  }
  return at == line.size() || line[at] == ' ';
}

}  // namespace

SelfPlayOutcome play_and_check(const SelfPlayGame& g) {
  SelfPlayOutcome outcome;
  outcome.input = script_for(g);
  const ProgramRun run = run_quor(outcome.input);
  outcome.output = run.output;
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.errors, "");

  set_position(g.fen.empty() ? START_FEN : g.fen);
  Referee referee;
  std::string pending_result;  // what must follow the last move, checked at the next event
  bool result_due = false;
  bool game_over = false;  // no legal move
  const std::string startup = startup_text(false);
  EXPECT_EQ(run.output.substr(0, startup.size()), startup);
  // substr throws when its start lies beyond the end, so the start is capped for output shorter
  // than the startup text.
  std::istringstream lines(run.output.substr(std::min(run.output.size(), startup.size())));
  std::string line;
  int line_number = 0;

  // An empty pending_result is an expectation too: no result line may come. An ordinary move is
  // settled by "" when the next move arrives, whereas a mate followed directly by another move
  // fails here.
  auto settle_result = [&](const std::string& seen) {
    if (!result_due) return;
    EXPECT_EQ(seen, pending_result) << "after half-move " << referee.plies() << " ("
                                    << (outcome.moves.empty() ? "" : outcome.moves.back()) << ")";
    result_due = false;
  };

  while (std::getline(lines, line)) {
    ++line_number;
    while (line.rfind("quor> ", 0) == 0) line.erase(0, 6);
    if (line.empty() || is_thinking_line(line) || (!g.fen.empty() && line == g.fen)) continue;

    const std::string move_prefix = "Computer's move: ";
    if (line.rfind(move_prefix, 0) == 0) {
      settle_result("");
      const std::string text = line.substr(move_prefix.size());
      EXPECT_FALSE(game_over) << "a move after the game could not go on: " << text;
      if (!referee.play(text)) {
        ADD_FAILURE() << "half-move " << referee.plies() + 1 << ": " << text << " is not legal in "
                      << fen_now();
        break;
      }
      outcome.moves.push_back(text);
      pending_result = referee.expected_result();
      result_due = true;
      if (pending_result == "1/2-1/2 {Draw by repetition}") ++outcome.repetition_lines;
      if (pending_result == "1/2-1/2 {Draw by fifty move rule}") ++outcome.fifty_move_lines;
    } else if (is_result_line(line)) {
      // A second result line after the same move lands here, since the first has already cleared
      // result_due.
      if (!result_due) {
        ADD_FAILURE() << "result line not right after a move: " << line;
      }
      settle_result(line);
    } else if (line == "(no legal moves)") {
      settle_result("");
      EXPECT_FALSE(any_legal_move()) << "the computer found no move in " << fen_now();
      game_over = true;
    } else if (line != fen_now()) {  // the "fen" command may be part of the script
      ADD_FAILURE() << "unexpected output line " << line_number << ": " << line;
    }
    // HasFailure covers the whole running test, so a failure recorded before this call also stops
    // the replay at its first event.
    if (testing::Test::HasFailure()) break;  // the first fault tells; the rest would follow from it
  }
  settle_result("");

  // The side to move is the one mated, so White to move in check gives "Black mates". `end` stays
  // empty unless the program printed "(no legal moves)" and the replay agrees.
  if (game_over && !any_legal_move())
    outcome.end = !side_in_check(game.to_move) ? "Stalemate"
                  : game.to_move == WHITE      ? "Black mates"
                                               : "White mates";
  outcome.final_fen = fen_now();
  outcome.first_legal_move = first_legal_move();
  return outcome;
}

}  // namespace quor::test

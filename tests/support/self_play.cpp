#include "tests/support/self_play.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "board/attack.h"
#include "board/fen.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

// The last index the game record can take: the computer cannot move once
// 399 half-moves have been played (the search evaluates such a root
// statically and finds no move), and a person's move is refused.
constexpr int kLastGamePly = 399;

std::string script_for(const SelfPlayGame& g) {
  std::ostringstream s;
  if (!g.fen.empty()) s << "sb " << g.fen << "\n";
  s << "sd " << g.depth << "\n";
  for (int i = 0; i < g.turns; ++i) s << "on\noff\n";
  s << g.after << "quit\n";
  return s.str();
}

// A position as the repetition rule compares them: placement, side to move,
// castling rights and en-passant square. Built from the board, not from the
// engine's hash.
std::string position_key() {
  std::string key;
  for (int sq = 0; sq < 64; ++sq)
    key += game.sq_color[sq] == VACANT
               ? '.'
               : char(piece_letters[game.sq_piece[sq]] + (game.sq_color[sq] == BLACK ? 32 : 0));
  key += game.to_move == WHITE ? 'w' : 'b';
  key += std::to_string(game.castle_rights) + "/" + std::to_string(game.ep_square);
  return key;
}

void rebuild_root_list() {
  game.search_ply = 0;
  generate_moves();
}

bool any_legal_move() {
  for (int i = 0; i < game.ply_first[1]; ++i) {
    if (make_move(game.move_stack[i].move)) {
      unmake_move();
      return true;
    }
  }
  return false;
}

std::string first_legal_move() {
  for (int i = 0; i < game.ply_first[1]; ++i) {
    if (make_move(game.move_stack[i].move)) {
      unmake_move();
      return move_to_text(game.move_stack[i].move);
    }
  }
  return "";
}

// The current position as FEN text, without its line end.
std::string fen_now() {
  std::string fen = fen_text();
  if (!fen.empty() && fen.back() == '\n') fen.pop_back();
  return fen;
}

// The checker's own record of the game.
struct Referee {
  std::vector<std::string> keys;  // keys[i]: the position before half-move i
  int fifty = 0;                  // half-moves since the last capture or pawn move
  int plies = 0;

  // The result line the program must write after the move just made, or "".
  std::string expected_result() const {
    if (!any_legal_move()) {
      if (!side_in_check(game.to_move)) return "1/2-1/2 {Stalemate}";
      return game.to_move == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
    }
    const std::string now = position_key();
    int earlier = 0;
    for (int i = plies - fifty; i < plies; ++i) earlier += keys[i] == now;
    if (earlier == 2) return "1/2-1/2 {Draw by repetition}";  // the third occurrence only
    if (fifty >= 100) return "1/2-1/2 {Draw by fifty move rule}";
    return "";
  }

  // Plays the computer's move text on the board; false when it is no legal move.
  bool play(const std::string& text) {
    const int index = match_move_text(text.c_str());
    if (index < 0) return false;
    const Move move = game.move_stack[index].move;
    if (move_to_text(move) != text) return false;  // e.g. a promotion letter the list does not hold
    const bool irreversible = game.sq_piece[move.from_sq] == PAWN || game.sq_color[move.to_sq] != VACANT;
    const std::string before = position_key();
    if (!make_move(move)) return false;
    keys.push_back(before);
    fifty = irreversible ? 0 : fifty + 1;
    ++plies;
    rebuild_root_list();
    return true;
  }
};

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
  bool game_over = false;  // no legal move, or the record full
  const std::string startup = startup_text(false);
  EXPECT_EQ(run.output.substr(0, startup.size()), startup);
  std::istringstream lines(run.output.substr(std::min(run.output.size(), startup.size())));
  std::string line;
  int line_number = 0;

  auto settle_result = [&](const std::string& seen) {
    if (!result_due) return;
    EXPECT_EQ(seen, pending_result) << "after half-move " << referee.plies << " ("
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
        ADD_FAILURE() << "half-move " << referee.plies + 1 << ": " << text << " is not legal in "
                      << fen_now();
        break;
      }
      outcome.moves.push_back(text);
      pending_result = referee.expected_result();
      result_due = true;
      if (pending_result == "1/2-1/2 {Draw by repetition}") ++outcome.repetition_lines;
      if (pending_result == "1/2-1/2 {Draw by fifty move rule}") ++outcome.fifty_move_lines;
    } else if (is_result_line(line)) {
      if (!result_due) {
        ADD_FAILURE() << "result line not right after a move: " << line;
      }
      settle_result(line);
    } else if (line == "(no legal moves)") {
      settle_result("");
      const bool stuck = !any_legal_move() || referee.plies >= kLastGamePly;
      EXPECT_TRUE(stuck) << "the computer found no move in " << fen_now();
      game_over = true;
    } else if (line == "Illegal move (game record full).") {
      settle_result("");
      EXPECT_GE(referee.plies, kLastGamePly) << "a move was refused before the record was full";
      outcome.end = "game record full";
    } else if (line != fen_now()) {  // the "fen" command may be part of the script
      ADD_FAILURE() << "unexpected output line " << line_number << ": " << line;
    }
    if (testing::Test::HasFailure()) break;  // the first fault tells; the rest would follow from it
  }
  settle_result("");

  if (outcome.end.empty() && game_over && !any_legal_move())
    outcome.end = !side_in_check(game.to_move) ? "Stalemate"
                  : game.to_move == WHITE      ? "Black mates"
                                               : "White mates";
  outcome.final_fen = fen_now();
  outcome.first_legal_move = first_legal_move();
  return outcome;
}

}  // namespace quor::test

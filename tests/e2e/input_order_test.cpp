// Lines carried out in the order they came, as a pipe brings them: all at
// once, so that most of them arrive while the engine still thinks. Random
// interleavings of moves, pings and the lines that end a game search, each
// transcript checked line by line against a model of XBoard mode that keeps
// the game on a board of its own and follows the engine's moves there.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/tables.h"
#include "tests/support/position.h"
#include "tests/support/referee.h"
#include "tests/support/run_program.h"

namespace quor::test {

namespace {

constexpr int INTERLEAVINGS = 1000;

// Moves a person might send (knights out and back, the king's pawns): the
// model finds out whether each is legal where it comes.
const char* const PERSON_MOVES[] = {"g1f3", "b1c3", "f3g1", "c3b1", "g8f6",
                                    "b8c6", "f6g8", "c6b8", "e2e4", "e7e5"};
// The lines that end a game search: "?" asks for its move now, the others
// give it up.
const char* const SEARCH_ENDERS[] = {"?", "force", "new", "undo", "remove"};

bool ends_search(const std::string& line) {
  for (const char* word : SEARCH_ENDERS)
    if (line == word) return true;
  return false;
}

// One interleaving: a new game, then a few random lines, then a ping.
void add_interleaving(std::mt19937& random, int* pings, std::vector<std::string>* lines) {
  lines->push_back("new");
  const int count = 1 + int(random() % 10);
  for (int i = 0; i < count; ++i) {
    switch (random() % 6) {
      case 0: lines->push_back("ping " + std::to_string(++*pings)); break;
      case 1: lines->push_back(SEARCH_ENDERS[random() % 5]); break;
      case 2: lines->push_back("go"); break;
      case 3: lines->push_back(random() % 2 ? "sd 1" : "sd 2"); break;
      default: lines->push_back(PERSON_MOVES[random() % 10]); break;
    }
  }
  lines->push_back("ping " + std::to_string(++*pings));
}

// XBoard mode as the protocol has it, one line after another: the engine
// thinks whenever it is on move, and the line after the one that put it on
// move is the first it judges. Every line but those that end the search
// waits for the move, so the move must come before anything that line owes.
// A line that ends the search may have come only once the search was over
// (when the search took less time than the pipe), so there the model
// follows both ways on: the move written, or the search given up.
class XboardModel {
 public:
  XboardModel(const std::vector<std::string>& lines, const std::vector<std::string>& written)
      : lines_(lines), written_(written) {}

  // "" when the transcript is one that the lines allow, else where the
  // model that came furthest found it wrong.
  std::string check() { return follow(State{}) ? "" : fault_; }

 private:
  struct State {
    std::vector<std::string> moves;  // the game since "new"
    int computer_side = VACANT;
    bool given_up = false;  // the search was given up for the next line
    std::size_t line = 0;   // the next line to carry out
    std::size_t out = 0;    // the next line written to match
  };

  // The board of the state's game, on the process's game state.
  void set_up(const State& s) {
    set_position(START_FEN);
    referee_.restart();
    for (const std::string& move : s.moves) referee_.play(move);
  }
  bool fail(const State& s, const std::string& what) {
    if (s.out >= furthest_) {
      furthest_ = s.out;
      fault_ = what + " (line " + std::to_string(s.line + 1) + ", written line " + std::to_string(s.out + 1) +
               ": \"" + (s.out < written_.size() ? written_[s.out] : "") + "\")";
    }
    return false;
  }
  bool take(State& s, const std::string& text) {
    if (s.out < written_.size() && written_[s.out] == text) return ++s.out, true;
    return fail(s, "expected \"" + text + "\"");
  }
  bool next_is_a_move(const State& s) const {
    return s.out < written_.size() && written_[s.out].rfind("move ", 0) == 0;
  }
  // A move made on the board of `s`, and the result line it calls for.
  bool make(State& s, const std::string& move) {
    set_up(s);
    if (!referee_.play(move)) return false;
    s.moves.push_back(move);
    const std::string result = referee_.expected_result();
    return result.empty() || take(s, result);
  }

  // Follows the lines from `s` to the end of the transcript.
  bool follow(State s) {
    for (;;) {
      set_up(s);
      if (game.to_move == s.computer_side && !s.given_up) {
        // The engine thinks, and the next line (none: the end of input) is
        // judged first.
        if (!any_legal_move()) {
          s.computer_side = VACANT;
          continue;
        }
        const std::string next = s.line < lines_.size() ? lines_[s.line] : "";
        if (next.empty() || (ends_search(next) && next != "?")) {
          State given_up = s;
          given_up.given_up = true;
          if (!next_is_a_move(s)) {
            s = given_up;
            continue;
          }
          if (follow(given_up)) return true;
        }
        if (!next_is_a_move(s)) return fail(s, "no move");
        const std::string move = written_[s.out++].substr(5);
        if (!make(s, move)) return fail(s, "illegal move " + move);
        continue;
      }
      if (s.line == lines_.size()) return s.out == written_.size() || fail(s, "written after the last line");
      s.given_up = false;
      if (!carry_out(s, lines_[s.line++])) return false;
    }
  }

  bool carry_out(State& s, const std::string& line) {
    if (line.rfind("ping ", 0) == 0) return take(s, "pong " + line.substr(5));
    if (line == "new") {
      s.moves.clear();
      s.computer_side = BLACK;
    } else if (line == "force") {
      s.computer_side = VACANT;
    } else if (line == "go") {
      s.computer_side = game.to_move;
    } else if (line == "undo" || line == "remove") {
      const std::size_t count = line == "undo" ? 1 : 2;
      if (s.moves.size() >= count) s.moves.resize(s.moves.size() - count);
    } else if (line != "?" && line.rfind("sd ", 0) != 0) {
      if (!make(s, line)) return take(s, "Illegal move.");
    }
    return true;
  }

  const std::vector<std::string>& lines_;
  const std::vector<std::string>& written_;
  Referee referee_;
  std::size_t furthest_ = 0;
  std::string fault_;
};

}  // namespace

TEST(XboardOrder, RandomInterleavingsKeepTheOrder) {
  std::mt19937 random(2027);
  std::vector<std::string> lines = {"sd 1"};
  int pings = 0;
  for (int i = 0; i < INTERLEAVINGS; ++i) add_interleaving(random, &pings, &lines);
  std::string script = "xboard\n";
  for (const std::string& line : lines) script += line + "\n";

  const ProgramRun run = run_quor(script, "", 120);
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.errors, "");
  const std::string prefix = startup_text(false) + "\n";
  ASSERT_EQ(run.output.compare(0, prefix.size(), prefix), 0) << run.output.substr(0, 400);
  const std::vector<std::string> written = split_lines(run.output.substr(prefix.size()));
  EXPECT_EQ(XboardModel(lines, written).check(), "");
}

}  // namespace quor::test

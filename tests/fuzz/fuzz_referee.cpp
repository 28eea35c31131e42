#include "tests/fuzz/fuzz_referee.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "game/game.h"
#include "tests/support/referee.h"

namespace quor::fuzz {

namespace {

using test::Referee;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "referee: %s\n", what.c_str());
  std::abort();
}

// The referee's board. The board code works on the one game state, so
// while the referee works its state stands there and the engine's is put
// aside; both are whole copies (the hash keys come along).
GameState referee_game;
GameState engine_game;
Referee referee;
bool started = false;

class OnRefereeBoard {
 public:
  OnRefereeBoard() {
    engine_game = game;
    game = referee_game;
  }
  ~OnRefereeBoard() {
    referee_game = game;
    game = engine_game;
  }
  OnRefereeBoard(const OnRefereeBoard&) = delete;
  OnRefereeBoard& operator=(const OnRefereeBoard&) = delete;
};

// A fresh game on the referee's board from FEN text.
void referee_set_up(const std::string& fen) {
  setup_position(fen.c_str());
  test::rebuild_root_list();
  referee.restart();
}

// At the first call of an input: the engine has drawn its hash keys and
// stands in the start position.
void start_once() {
  if (started) return;
  started = true;
  referee_game = game;
  OnRefereeBoard board;
  referee_set_up(START_FEN);
}

// What the rules compare, and the counters, as the engine has them: the
// half-moves since set-up, those it still holds records of, the fifty count.
struct Standing {
  std::string key;
  int plies, kept, fifty;
  static Standing now() {
    return Standing{test::position_key(), game.forgotten_plies + game.game_ply, game.game_ply,
                    game.fifty_count};
  }
};

// After every call, on the referee's board: the engine's game is the
// referee's.
void expect_same_game(const Standing& engine, const char* after) {
  const Standing ours{test::position_key(), referee.plies(), referee.kept(), referee.fifty()};
  if (engine.key != ours.key || engine.plies != ours.plies || engine.kept != ours.kept ||
      engine.fifty != ours.fifty)
    fail(std::string("after ") + after + " the engine stands at " + engine.key + " ply " +
         std::to_string(engine.plies) + " (" + std::to_string(engine.kept) + " kept), the game at " +
         ours.key + " ply " + std::to_string(ours.plies) + " (" + std::to_string(ours.kept) + " kept)");
}

// The last move the engine made, as text.
std::string last_engine_move() { return move_to_text(game.game_record[game.game_ply - 1].move); }

// The referee's reading of a typed move: the text of the legal move it
// names in its position, or "" when it names none.
std::string legal_move_named(const char* text) {
  const int index = match_move_text(text);
  if (index < 0) return "";
  const Move move = game.move_stack[index].move;
  if (!make_move(move)) return "";
  unmake_move();
  return move_to_text(move);
}

// The observer's calls, each made after the game API has done its work.

void observe_set_up(const char* fen, bool accepted) {
  start_once();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  static GameState before;  // a refused text must leave the referee's game too
  before = game;
  // Acceptable: text of FEN's form (missing trailing fields given their
  // common values) of a position a game could reach.
  ParsedPosition read;
  const bool well_formed = read_fen(fen, &read, nullptr);
  if (well_formed) setup_parsed_position(read);
  const bool possible = well_formed && test::position_could_arise();
  if (accepted && !possible) fail(std::string("an impossible position was set up: ") + fen);
  if (!accepted && possible) fail(std::string("a possible position was refused: ") + fen);
  if (accepted) {
    test::rebuild_root_list();
    referee.restart();
  } else {
    game = before;
  }
  expect_same_game(engine, "a set-up");
}

// A person's move, entered with its result report (the console, XBoard
// mode) or without (the moves of a UCI position line): the same judgement.
void observe_move_entered(const char* text, MoveEntry entry) {
  start_once();
  const std::string made = entry == MoveEntry::MADE ? last_engine_move() : "";
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  const std::string named = legal_move_named(text);
  if (entry == MoveEntry::MADE) {
    if (made != named) fail("a person's " + std::string(text) + " was made as " + made);
    referee.play(made);
  } else if ((entry == MoveEntry::NOT_POSSIBLE || entry == MoveEntry::ILLEGAL) && !named.empty()) {
    fail("a legal move was refused: " + named);
  }
  expect_same_game(engine, "a person's move");
}

void observe_engine_moved(Move move) {
  start_once();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  if (move.is_none()) {
    // No move is right only without a legal one.
    if (test::any_legal_move()) fail("a search ended without a move in " + test::fen_of_board(game.to_move));
  } else if (!referee.play(move_to_text(move))) {
    fail(std::string("the engine played ") + move_to_text(move) + ", no legal move in " +
         test::fen_of_board(game.to_move));
  }
  expect_same_game(engine, "the engine's move");
}

void observe_taken_back(int count, bool taken) {
  start_once();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  const bool allowed = count <= referee.kept();
  if (taken != allowed)
    fail(taken ? "a take-back went past the set-up or the oldest record kept"
               : "a possible take-back was refused");
  if (taken) referee.take_back(count);
  expect_same_game(engine, "a take-back");
}

void observe_move_given(int side, bool given) {
  start_once();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  // Giving the move to the other side leaves the side that loses it open to
  // the capture of its king when it stands in check.
  const bool changes = side != game.to_move;
  const bool allowed = !changes || !side_in_check(game.to_move);
  if (given != allowed)
    fail(given ? "the move went to a side that could take the king" : "a side change was refused");
  if (given && changes) referee_set_up(test::fen_of_board(side));
  expect_same_game(engine, "a change of the side to move");
}

// The benchmark sets up a position of its own, and the start position
// again when it ends: the referee takes the game from there.
void observe_position_replaced() {
  start_once();
  const std::string fen = test::fen_of_board(game.to_move);
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  referee_set_up(fen);
  expect_same_game(engine, "the benchmark");
}

// A UCI answer: "bestmove" names a legal move of the position the GUI set
// up (a UCI search plays nothing in the game), or "0000" when it has none.
void observe_search_answered(Move best) {
  start_once();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  if (best.is_none()) {
    if (test::any_legal_move()) fail("bestmove 0000 in " + test::fen_of_board(game.to_move));
  } else if (legal_move_named(move_to_text(best)) != move_to_text(best)) {
    fail(std::string("bestmove ") + move_to_text(best) + " is no legal move in " +
         test::fen_of_board(game.to_move));
  }
  expect_same_game(engine, "a UCI search");
}

const GameObserver REFEREE = {observe_set_up,         observe_move_entered, observe_engine_moved,
                              observe_taken_back,     observe_move_given,   observe_position_replaced,
                              observe_search_answered};

}  // namespace

RefereedInput::RefereedInput() {
  started = false;
  game_observer = &REFEREE;
}

RefereedInput::~RefereedInput() {
  game_observer = nullptr;
  referee = Referee{};
}

}  // namespace quor::fuzz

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
#include "main/game.h"
#include "tests/support/referee.h"

namespace quor::fuzz {

// The real game API, under the names the linker's --wrap gives it.
bool real_set_up_game(const char* fen) asm("__real__ZN4quor11set_up_gameEPKc");
void real_start_new_game() asm("__real__ZN4quor14start_new_gameEv");
MoveEntry real_enter_move(const char* text) asm("__real__ZN4quor10enter_moveEPKc");
MoveEntry real_enter_move_quietly(const char* text) asm("__real__ZN4quor18enter_move_quietlyEPKc");
bool real_take_back(int count) asm("__real__ZN4quor9take_backEi");
bool real_give_move_to(int side) asm("__real__ZN4quor12give_move_toEi");
bool real_play_engine_move(int mode,
                           void (*announce)(Move)) asm("__real__ZN4quor16play_engine_moveEiPFvNS_4MoveEE");
EngineTurn
real_take_engine_turn(int mode, void (*announce)(Move), bool (*search)(int, const SearchLimits&)) asm(
    "__real__ZN4quor16take_engine_turnEiPFvNS_4MoveEEPFbiRKNS_12SearchLimitsEE");
void real_run_benchmark() asm("__real__ZN4quor13run_benchmarkEv");
void real_uci_write(const std::string& line) asm(
    "__real__ZN4quor9uci_writeERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");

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

// The engine's turn: the announced move, seen on its way to the front end.
void (*front_end_announce)(Move) = nullptr;
Move announced;
int announcements = 0;
void announce_and_record(Move move) {
  announced = move;
  ++announcements;
  front_end_announce(move);
}

}  // namespace

RefereedInput::RefereedInput() { started = false; }

RefereedInput::~RefereedInput() { referee = Referee{}; }

// The wrappers, under the names the linker's --wrap sends the front ends'
// calls to.
bool observed_set_up_game(const char* fen) asm("__wrap__ZN4quor11set_up_gameEPKc");
void observed_start_new_game() asm("__wrap__ZN4quor14start_new_gameEv");
MoveEntry observed_enter_move(const char* text) asm("__wrap__ZN4quor10enter_moveEPKc");
MoveEntry observed_enter_move_quietly(const char* text) asm("__wrap__ZN4quor18enter_move_quietlyEPKc");
bool observed_take_back(int count) asm("__wrap__ZN4quor9take_backEi");
bool observed_give_move_to(int side) asm("__wrap__ZN4quor12give_move_toEi");
bool observed_play_engine_move(int mode, void (*announce)(Move)) asm(
    "__wrap__ZN4quor16play_engine_moveEiPFvNS_4MoveEE");
EngineTurn
observed_take_engine_turn(int mode, void (*announce)(Move), bool (*search)(int, const SearchLimits&)) asm(
    "__wrap__ZN4quor16take_engine_turnEiPFvNS_4MoveEEPFbiRKNS_12SearchLimitsEE");
void observed_run_benchmark() asm("__wrap__ZN4quor13run_benchmarkEv");
void observed_uci_write(const std::string& line) asm(
    "__wrap__ZN4quor9uci_writeERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");

bool observed_set_up_game(const char* fen) {
  start_once();
  const bool accepted = real_set_up_game(fen);
  const Standing engine = Standing::now();
  {
    OnRefereeBoard board;
    static GameState before;  // a refused text must leave the referee's game too
    before = game;
    setup_position(fen);
    const bool possible = test::position_could_arise();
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
  return accepted;
}

void observed_start_new_game() {
  start_once();
  real_start_new_game();
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  referee_set_up(START_FEN);
  expect_same_game(engine, "a new game");
}

// A person's move, entered with its result report (the console, XBoard
// mode) or without (the moves of a UCI position line): the same judgement.
MoveEntry observe_move_entry(const char* text, MoveEntry (*enter)(const char*)) {
  start_once();
  const MoveEntry entry = enter(text);
  const std::string made = entry == MoveEntry::kMade ? last_engine_move() : "";
  const Standing engine = Standing::now();
  {
    OnRefereeBoard board;
    const std::string named = legal_move_named(text);
    if (entry == MoveEntry::kMade) {
      if (made != named) fail("a person's " + std::string(text) + " was made as " + made);
      referee.play(made);
    } else if ((entry == MoveEntry::kNotPossible || entry == MoveEntry::kIllegal) && !named.empty()) {
      fail("a legal move was refused: " + named);
    }
    expect_same_game(engine, "a person's move");
  }
  return entry;
}

MoveEntry observed_enter_move(const char* text) { return observe_move_entry(text, real_enter_move); }

MoveEntry observed_enter_move_quietly(const char* text) {
  return observe_move_entry(text, real_enter_move_quietly);
}

bool observed_take_back(int count) {
  start_once();
  const bool taken = real_take_back(count);
  const Standing engine = Standing::now();
  {
    OnRefereeBoard board;
    const bool allowed = count <= referee.kept();
    if (taken != allowed)
      fail(taken ? "a take-back went past the set-up or the oldest record kept"
                 : "a possible take-back was refused");
    if (taken) referee.take_back(count);
    expect_same_game(engine, "a take-back");
  }
  return taken;
}

bool observed_give_move_to(int side) {
  start_once();
  const bool given = real_give_move_to(side);
  const Standing engine = Standing::now();
  {
    OnRefereeBoard board;
    // Giving the move to the other side leaves the side that loses it open
    // to the capture of its king when it stands in check.
    const bool changes = side != game.to_move;
    const bool allowed = !changes || !side_in_check(game.to_move);
    if (given != allowed)
      fail(given ? "the move went to a side that could take the king" : "a side change was refused");
    if (given && changes) referee_set_up(test::fen_of_board(side));
    expect_same_game(engine, "a change of the side to move");
  }
  return given;
}

namespace {

// What the engine's turn did, judged on the referee's board: a move is
// announced once and is legal; no move is right only without a legal one;
// a search given up (a front end's line came first) announces and changes
// nothing.
void judge_engine_turn(EngineTurn turn) {
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  const bool moved = turn == EngineTurn::kMoved;
  if (announcements != (moved ? 1 : 0)) fail("the engine's move was not announced once");
  if (turn == EngineTurn::kNoMove) {
    if (test::any_legal_move()) fail("a search ended without a move in " + test::fen_of_board(game.to_move));
  } else if (moved && !referee.play(move_to_text(announced))) {
    fail(std::string("the engine played ") + move_to_text(announced) + ", no legal move in " +
         test::fen_of_board(game.to_move));
  }
  expect_same_game(engine, "the engine's move");
}

}  // namespace

bool observed_play_engine_move(int mode, void (*announce)(Move)) {
  start_once();
  front_end_announce = announce;
  announcements = 0;
  const bool moved = real_play_engine_move(mode, announce_and_record);
  judge_engine_turn(moved ? EngineTurn::kMoved : EngineTurn::kNoMove);
  return moved;
}

EngineTurn observed_take_engine_turn(int mode, void (*announce)(Move),
                                     bool (*search)(int, const SearchLimits&)) {
  start_once();
  front_end_announce = announce;
  announcements = 0;
  const EngineTurn turn = real_take_engine_turn(mode, announce_and_record, search);
  judge_engine_turn(turn);
  return turn;
}

void observed_run_benchmark() {
  start_once();
  real_run_benchmark();
  // The benchmark leaves a fresh game in a position of its own.
  const std::string fen = test::fen_of_board(game.to_move);
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  referee_set_up(fen);
  expect_same_game(engine, "the benchmark");
}

// A UCI answer: "bestmove" names a legal move of the position the GUI set
// up (a UCI search plays nothing in the game), or "0000" when it has none.
// The UCI front end writes every line through uci_write.
void observed_uci_write(const std::string& line) {
  real_uci_write(line);
  if (line.rfind("bestmove ", 0) != 0) return;
  start_once();
  const std::string best =
      line.substr(9, line.find(' ', 9) == std::string::npos ? std::string::npos : line.find(' ', 9) - 9);
  const Standing engine = Standing::now();
  OnRefereeBoard board;
  if (best == "0000") {
    if (test::any_legal_move()) fail("bestmove 0000 in " + test::fen_of_board(game.to_move));
  } else if (legal_move_named(best.c_str()) != best) {
    fail("bestmove " + best + " is no legal move in " + test::fen_of_board(game.to_move));
  }
  expect_same_game(engine, "a UCI search");
}

}  // namespace quor::fuzz

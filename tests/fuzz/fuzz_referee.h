// The property check of the console, XBoard and UCI fuzz targets: a referee
// (tests/support/referee.h) keeps the game beside the engine, on a board of
// its own, and follows every call of the game API (main/game.h) that the
// front ends make. The targets are linked with -Wl,--wrap for those calls
// (tests/fuzz/CMakeLists.txt), so each call reaches the referee's wrapper,
// which calls the real one and then checks what it did:
//   - every move the engine announces is legal in the referee's position,
//     and so is every UCI "bestmove" ("0000" only without a legal move);
//   - a search never ends without a move while the side to move has one,
//     however long the game;
//   - a person's move, a take-back, a set-up and a change of the side to
//     move are accepted exactly when the rules allow them, and afterwards
//     the engine's position is the referee's.
// A failed check aborts, so that libFuzzer reports the input.
#pragma once

namespace quor::fuzz {

// The referee of one input, for the time the input runs: its game starts
// from the start position at the first call it sees, and whatever memory it
// took is given back at the end (libFuzzer takes memory that an input keeps
// for a leak, and runs the input again to look for one).
class RefereedInput {
 public:
  RefereedInput();
  ~RefereedInput();
  RefereedInput(const RefereedInput&) = delete;
  RefereedInput& operator=(const RefereedInput&) = delete;
};

}  // namespace quor::fuzz

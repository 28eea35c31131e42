// The property check of the console, XBoard and UCI fuzz targets: a referee
// (tests/support/referee.h) keeps the game beside the engine, on a board of
// its own, and follows every change the game API (game/game.h) makes: it is
// the API's observer (game_observer) while an input runs, and after each
// change checks what was done:
//   - every move the engine plays is legal in the referee's position, and
//     so is every UCI "bestmove" ("0000" only without a legal move);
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

// Games of the console program against itself, checked move by move by the
// test: the computer is switched on and off in turn ("on", "off", "on", ...)
// so that it plays each side once, and every "Computer's move: ..." line is
// replayed in-process on a referee (tests/support/referee.h), which keeps
// its own game record and decides on its own when the game has ended, so
// that each move is seen to be legal and each result line to appear exactly
// when it should.
#pragma once

#include <string>
#include <vector>

namespace quor::test {

struct SelfPlayGame {
  std::string fen;    // set up with "sb" first; empty for the start position
  int depth = 2;      // "sd"
  int turns = 400;    // "on"/"off" pairs sent: one half-move each while the game goes on
  std::string after;  // further input after the last pair, before "quit"
};

struct SelfPlayOutcome {
  std::vector<std::string> moves;  // the computer's moves, in order
  std::string end;                 // "White mates", "Black mates", "Stalemate" or ""
  int repetition_lines = 0;        // "Draw by repetition" lines seen
  int fifty_move_lines = 0;        // "Draw by fifty move rule" lines seen
  std::string final_fen;           // print_fen of the replayed final position
  std::string first_legal_move;    // a legal move there, "" when there is none
  std::string output;              // everything the program wrote
  std::string input;               // the script it was given
};

// Plays the game through this edition's program in a fresh directory
// without book.txt, and checks it with gtest assertions as it replays.
SelfPlayOutcome play_and_check(const SelfPlayGame& game);

}  // namespace quor::test

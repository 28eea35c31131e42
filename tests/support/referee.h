// The tests' own record of a game, kept move by move on the board with the
// engine's move generator and make_move (which perft has validated), but
// deciding on its own what was played, what may be taken back and when the
// game has ended. The self-play games replay the program's output on it;
// the fuzz targets keep one beside the engine. It works on the one game
// state of the process, and needs no test framework.
//
// A long game forgets its oldest records (board/game_record.h): the referee
// keeps the whole game, but works out on its own which half-moves the
// engine still holds, and judges by those: take-backs stop at the oldest
// kept, and a repetition counts only among the kept positions (which holds
// every position since the last capture or pawn move until the fifty-move
// rule applies).
#pragma once

#include <string>
#include <vector>

namespace quor::test {

// A position as the repetition rule compares them: placement, side to move,
// castling rights and en-passant square. Built from the board, not from the
// engine's hash.
std::string position_key();

// The position as FEN text (placement, the given side to move, castling
// rights; no en-passant square).
std::string fen_of_board(int side_to_move);

// Whether the side to move has a legal move; its first one in the root
// list, or "" when there is none.
bool any_legal_move();
std::string first_legal_move();

// A position that a game can reach: one king of each colour, no pawn on the
// first or last rank, and the side not to move not in check.
bool position_could_arise();

// Builds the root move list (ply 0) of the position on the board.
void rebuild_root_list();

class Referee {
 public:
  // A fresh game from the position on the board: nothing before it, and
  // the fifty-move count the set-up gave it.
  void restart();

  // Plays the move text on the board; false, and nothing played, when it
  // is no legal move there (or names a promotion the list does not hold).
  bool play(const std::string& text);

  // Takes back `count` half-moves; false, and nothing taken back, when
  // fewer are kept.
  bool take_back(int count);

  // The result line the rules call for after the move just played, or "".
  std::string expected_result() const;

  int plies() const { return int(keys_.size()); }  // half-moves since the restart
  int kept() const { return plies() - forgotten_; }
  int fifty() const { return fifty_; }

 private:
  std::vector<std::string> keys_;  // keys_[i]: the position before half-move i
  std::vector<int> fifty_before_;  // the fifty-move count before half-move i
  int fifty_ = 0;                  // half-moves since the last capture or pawn move
  int forgotten_ = 0;              // the first half-moves, whose records the engine dropped
};

}  // namespace quor::test

// Small helpers for tests that work on the engine's one game state.
#pragma once

#include <string>

namespace quor::test {

// What print_fen writes for the start position of a fresh game.
inline const std::string START_FEN_WRITTEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The square of a name such as "e4".
int square_of(const std::string& name);

// Draws the hash keys once per test binary, sets up the FEN text, and
// builds the root move list, as the front ends do.
void set_position(const std::string& fen);

// The root move list as coordinate texts, in list order.
std::string root_moves_text();

// The position with colours swapped, ranks flipped and the other side to
// move (castling rights and the en-passant square mirrored as well).
std::string mirrored_fen(const std::string& fen);

}  // namespace quor::test

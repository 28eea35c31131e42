// Perft: the number of leaves of the legal-move tree to a given depth, using
// the engine's own generator and make_move's refusals. The fastest way to
// find a move-generation fault; divide() shows the count under each root move.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quor::test {

// Leaves of the legal-move tree from the current position. With
// `check_restore`, every make/take-back pair is checked to restore every
// field of the position, and every accepted move to leave hash_key equal to
// a fresh hash (the test fails through gtest).
std::uint64_t perft(int depth, bool check_restore = false);

// (move text, leaves below it) for each legal root move, in list order.
std::vector<std::pair<std::string, std::uint64_t>> divide(int depth);

// The divide of the current position as text, "e2e4 600" a line: what a
// failing perft test prints, to be compared with a reference engine's.
std::string divide_text(int depth);

}  // namespace quor::test

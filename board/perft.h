// Perft: the leaves of the legal-move tree below the current position,
// counted with the engine's own generator and make_move's refusals. The
// fastest way to find a move-generation fault; the divide gives the count
// under each root move, as move-generation tools print it. One count serves
// "go perft", the tests and the speed tool.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace quor {

// What a caller watches in a count; each hook may be left null.
struct PerftWatch {
  bool (*stopped)() = nullptr;                         // true ends the count, partial
  void (*before_move)(Move move) = nullptr;            // a move is about to be tried
  void (*after_make)(Move move, bool made) = nullptr;  // make_move made it, or refused it
  void (*after_take_back)(Move move) = nullptr;        // its take-back is done
};

// The leaves `depth` plies below the current position (1 at depth 0); the
// second form calls the watch's hooks.
std::uint64_t perft(int depth);
std::uint64_t perft(int depth, const PerftWatch& watch);

// The deepest count the move lists and the game record have room for from
// the current position.
int deepest_perft();

// One root move of a divide and the leaves below it.
using DivideReport = void (*)(Move move, std::uint64_t leaves, void* context);

// Tells `report` of each legal move of the current ply's list, in list
// order, with the leaves `depth - 1` plies below it, and returns their sum
// (1, and no move, at depth 0 or less). A stop ends it before the move it
// interrupts is told.
std::uint64_t perft_divide(int depth, DivideReport report, void* context, const PerftWatch& watch = {});

}  // namespace quor

// Perft: leaf counts of the legal-move tree against published figures. A
// wrong count means a move generated wrongly or missed, or refused or
// accepted wrongly by make_move; divide() narrows it down to the root move.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/perft.h"
#include "tests/support/perft_suite.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

struct Figures {
  const char* fen;
  std::uint64_t leaves[6];  // depths 1 to 5; 0 where not run here
};

// The start position, "Kiwipete" and three positions rich in castling,
// promotion, en-passant and pin cases, with their published figures.
const Figures kKnownPositions[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {20, 400, 8902, 197281}},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862, 4085603}},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238, 674624}},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", {6, 264, 9467, 422333}},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", {44, 1486, 62379, 2103487}},
};

// Above this many leaves a depth of the data suites is left to the long tests.
constexpr std::uint64_t kCheapLeaves = 300000;

}  // namespace

// Each position and its mirror image (colours swapped, board flipped) must
// give the same figures.
TEST(Perft, KnownPositions) {
  for (const Figures& f : kKnownPositions)
    for (const std::string& fen : {std::string(f.fen), mirrored_fen(f.fen)})
      for (int depth = 1; depth <= 5 && f.leaves[depth - 1]; ++depth) {
        set_position(fen);
        EXPECT_EQ(perft(depth), f.leaves[depth - 1]) << fen << " depth " << depth;
      }
}

// Every make and take-back on the way restores every field, and every
// accepted move leaves the hash equal to a fresh computation.
TEST(Perft, MakeAndTakeBackRestoreEverything) {
  for (const Figures& f : kKnownPositions)
    for (const std::string& fen : {std::string(f.fen), mirrored_fen(f.fen)}) {
      set_position(fen);
      EXPECT_EQ(perft(3, true), f.leaves[2]) << fen;
    }
}

// Both public suites at every depth cheap enough for the default run, and
// each position mirrored; the deep figures are in the long tests.
TEST(Perft, DataSuitesAtCheapDepths) {
  const std::vector<PerftLine> lines = shared_perft_suites();
  ASSERT_GE(lines.size(), 128u) << "perft suites not found in " << QUOR_SHARED_DATA;
  for (const PerftLine& line : lines)
    for (const std::string& fen : {line.fen, mirrored_fen(line.fen)})
      for (const auto& [depth, leaves] : line.leaves) {
        if (leaves > kCheapLeaves) continue;
        set_position(fen);
        EXPECT_EQ(perft(depth), leaves) << line.source << " " << fen << " depth " << depth;
      }
}

}  // namespace quor::test

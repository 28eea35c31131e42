// Perft speed: the leaves of a full-width tree counted through the engine's
// own generator and make_move, and how many leaves a second that gives. Every
// leaf is made and taken back, as the search makes every move it tries, so
// the figure measures generation, make_move's legality test and take-back
// together, without the evaluation.
//
// Usage: quor_perft_speed [extra-depth]  (a positive number deepens each tree)
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/perft.h"
#include "text/numbers.h"
#include "text/words.h"

namespace {

struct Tree {
  const char* name;
  const char* fen;
  int depth;
};

// The start position and "Kiwipete", a middlegame rich in castling, en
// passant, promotions and pins.
constexpr Tree TREES[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 6},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 5},
};

// The extra depth of the command line, read as a formatted read reads a
// number; 0 when none is given or the word has no number.
int extra_depth_of(int argc, char** argv) {
  std::int64_t extra = 0;
  if (argc > 1 && !quor::scan_integer(quor::skip_blanks(argv[1]), &extra)) extra = 0;
  return quor::clamp_to_int(extra);
}

}  // namespace

int main(int argc, char** argv) {
  const int extra_depth = extra_depth_of(argc, argv);
  quor::draw_hash_keys();
  for (const Tree& tree : TREES) {
    quor::setup_position(tree.fen);
    const int depth = tree.depth + extra_depth;
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t leaves = quor::perft(depth);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%s depth %d: %" PRIu64 " leaves, %.0f leaves/s\n", tree.name, depth, leaves,
                double(leaves) / seconds.count());
  }
  return 0;
}

// The built-in benchmark: three timed searches of a fixed middlegame
// position to depth 7, and the speed they show.
#pragma once

#include "search/report.h"

namespace quor {

constexpr int BENCH_RUNS = 3;
constexpr int BENCH_DEPTH = 7;
constexpr int BENCH_TIME_BUDGET_MS = 33554432;  // 2^25 ms: the depth ends the searches
constexpr int BENCH_REFERENCE_NPS = 243169;     // the speed that scores 1.000

// The benchmark position: a middlegame with White to move, both kings castled
// short, the queens and all four rooks on, White's knight on g5 by Black's
// king, Black's knights on d5 and g6, Black's pawn on c4 against White's c3
// and d4.
// No castling rights and no en-passant square; the clock at 0 and move 1, as
// a fresh game, so that every run searches with the same fifty-move count
// and game ply (the pinned "bench" search of tests/signature.txt).
constexpr const char* BENCH_FEN = "1rb2rk1/p4ppp/1p1qp1n1/3n2N1/2pP4/2P3P1/PPQ2PBP/R1B1R1K1 w - - 0 1";

// The console's "bench", each search's thinking written by `table` (the
// console's table). After a measurement that succeeded the game stands at
// the start position with the book open again.
void run_benchmark(const SearchReport& table);

// The speed line's figures: nodes per second (divided first, then
// multiplied, in floating point) and the score against the reference speed.
double bench_nodes_per_second(double nodes, int best_ms);
double bench_score(double nodes_per_second);

}  // namespace quor

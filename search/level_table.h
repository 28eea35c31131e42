// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/levels/calibrate.py fit (the matches are in
// scripts/levels/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 4 with a jump at rung 9.5, joint over 85 matches
// (each a difference of two rungs, or a rung against Stockfish).
// The Elo from the opening suite; from the start position a level scored
// +45 +- 33 better against Stockfish.
//
// Format, kept by the calibration script: one row per rung 0..20 in order,
// {rung, Elo, error bar (95%, Elo; 0 when not measured)}, the Elo rising
// strictly; LEVEL_TABLE_PROVISIONAL false once measured.
#pragma once

#include "search/level.h"

namespace quor {

constexpr bool LEVEL_TABLE_PROVISIONAL = false;

// The bench node count (tests/signature.txt) of the quor3 that played the games.
constexpr std::int64_t LEVEL_TABLE_BENCH_NODES = 2996013;

// clang-format off
constexpr LevelTableRow LEVEL_TABLE[] = {
    // rung, Elo, error bar
    {0, 316, 133},
    {1, 350, 102},
    {2, 413, 89},
    {3, 497, 82},
    {4, 596, 75},
    {5, 704, 67},
    {6, 816, 59},
    {7, 927, 52},
    {8, 1033, 47},
    {9, 1133, 44},
    {10, 1313, 33},
    {11, 1394, 29},
    {12, 1465, 28},
    {13, 1528, 29},
    {14, 1583, 31},
    {15, 1632, 33},
    {16, 1680, 35},
    {17, 1731, 39},
    {18, 1788, 59},
    {19, 1859, 100},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/levels/calibrate.py fit (the matches are in
// scripts/levels/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 3 with a jump at rung 9.5 over 41 points,
// rungs 0 to 19 (fractional ones from checks by UCI_Elo).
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
    {0, 432, 146},
    {1, 534, 105},
    {2, 630, 76},
    {3, 722, 57},
    {4, 808, 46},
    {5, 890, 41},
    {6, 969, 39},
    {7, 1043, 38},
    {8, 1114, 40},
    {9, 1182, 45},
    {10, 1377, 33},
    {11, 1439, 24},
    {12, 1499, 21},
    {13, 1557, 23},
    {14, 1613, 25},
    {15, 1668, 26},
    {16, 1721, 26},
    {17, 1774, 29},
    {18, 1826, 44},
    {19, 1878, 71},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

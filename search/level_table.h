// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/levels/calibrate.py fit (the matches are in
// scripts/levels/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 4 with a jump at rung 9.5, joint over 68 matches
// (each a difference of two rungs, or a rung against Stockfish).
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
    {0, 406, 136},
    {1, 429, 108},
    {2, 484, 96},
    {3, 563, 89},
    {4, 659, 82},
    {5, 764, 72},
    {6, 874, 62},
    {7, 982, 53},
    {8, 1087, 46},
    {9, 1184, 43},
    {10, 1360, 29},
    {11, 1438, 23},
    {12, 1506, 21},
    {13, 1564, 23},
    {14, 1616, 26},
    {15, 1664, 29},
    {16, 1711, 29},
    {17, 1762, 32},
    {18, 1823, 50},
    {19, 1886, 94},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

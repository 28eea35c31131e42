// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/calibrate.py fit (the matches are in
// scripts/data/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 3 over rungs 0,1,2,3,4,4.02,4.3,5,6,7,7.22,7.37,8,9,10,10.34,10.55,12,12.55,13,13.09,15,15.45,16,16.36,18,19.
//
// Format, kept by the calibration script: one row per rung 0..20 in order,
// {rung, Elo, error bar (95%, Elo; 0 when not measured)}, the Elo rising
// strictly; kLevelTableProvisional false once measured.
#pragma once

#include "search/level.h"

namespace quor {

constexpr bool kLevelTableProvisional = false;

// clang-format off
constexpr LevelTableRow kLevelTable[] = {
    // rung, Elo, error bar
    {0, 404, 198},
    {1, 506, 144},
    {2, 608, 106},
    {3, 709, 82},
    {4, 808, 69},
    {5, 905, 62},
    {6, 999, 58},
    {7, 1092, 52},
    {8, 1181, 46},
    {9, 1267, 39},
    {10, 1350, 33},
    {11, 1428, 29},
    {12, 1502, 29},
    {13, 1572, 30},
    {14, 1636, 32},
    {15, 1696, 33},
    {16, 1749, 34},
    {17, 1797, 42},
    {18, 1838, 60},
    {19, 1873, 93},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

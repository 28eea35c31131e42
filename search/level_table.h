// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/calibrate.py fit (the matches are in
// scripts/data/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 3 over rungs 0,1,2,3,4,4.3,5,6,7,7.37,8,9,10,10.34,12,12.55,13,15,15.45,16,18,19.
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
    {0, 446, 203},
    {1, 529, 148},
    {2, 616, 110},
    {3, 706, 87},
    {4, 798, 75},
    {5, 892, 69},
    {6, 986, 65},
    {7, 1080, 59},
    {8, 1173, 52},
    {9, 1264, 45},
    {10, 1353, 38},
    {11, 1438, 35},
    {12, 1518, 35},
    {13, 1594, 37},
    {14, 1664, 40},
    {15, 1727, 41},
    {16, 1783, 42},
    {17, 1830, 48},
    {18, 1868, 66},
    {19, 1886, 98},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

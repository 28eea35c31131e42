// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/calibrate.py fit (the matches are in
// scripts/data/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 3 over rungs 0,1,2,3,4,5,6,7,8,9,10,12,13,15,16,18,19.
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
    {0, 491, 211},
    {1, 544, 152},
    {2, 610, 114},
    {3, 687, 94},
    {4, 772, 86},
    {5, 864, 83},
    {6, 961, 79},
    {7, 1062, 73},
    {8, 1164, 66},
    {9, 1266, 59},
    {10, 1367, 54},
    {11, 1463, 53},
    {12, 1554, 56},
    {13, 1638, 61},
    {14, 1713, 64},
    {15, 1777, 64},
    {16, 1828, 61},
    {17, 1865, 60},
    {18, 1885, 70},
    {19, 1886, 101},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

// What each rung of the level ladder (search/level.cpp) is worth in Elo, on
// the scale of Stockfish's UCI_Elo: measured in games under XBoard against
// Stockfish with UCI_LimitStrength, and below its range against Quor's own
// lower rungs. Written by scripts/calibrate.py fit (the matches are in
// scripts/data/calibration.md); do not edit by hand.
// Time control of the games: 10+0.1. Fit: degree 3 over 29 points,
// rungs 0 to 19 (fractional ones from checks by UCI_Elo).
//
// Format, kept by the calibration script: one row per rung 0..20 in order,
// {rung, Elo, error bar (95%, Elo; 0 when not measured)}, the Elo rising
// strictly; LEVEL_TABLE_PROVISIONAL false once measured.
#pragma once

#include "search/level.h"

namespace quor {

constexpr bool LEVEL_TABLE_PROVISIONAL = false;

// clang-format off
constexpr LevelTableRow LEVEL_TABLE[] = {
    // rung, Elo, error bar
    {0, 386, 222},
    {1, 498, 162},
    {2, 607, 120},
    {3, 712, 92},
    {4, 814, 77},
    {5, 912, 70},
    {6, 1007, 64},
    {7, 1098, 59},
    {8, 1185, 51},
    {9, 1268, 44},
    {10, 1347, 36},
    {11, 1422, 32},
    {12, 1492, 31},
    {13, 1557, 32},
    {14, 1618, 34},
    {15, 1674, 34},
    {16, 1726, 35},
    {17, 1772, 42},
    {18, 1813, 62},
    {19, 1848, 98},
    {20, 1887, 58},
};
// clang-format on

}  // namespace quor

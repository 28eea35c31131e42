// What each rung of the level ladder (search/level.cpp) is worth in Elo.
// PROVISIONAL: these figures are a guess spread evenly between a beginner and
// full strength, not a measurement. scripts/calibrate.py replaces this file
// with the figures of its matches (the time control and the matches are in
// the README once it has run).
//
// Format, kept by the calibration script: one row per rung 0..20 in order,
// {rung, Elo, error bar (95%, Elo; 0 when not measured)}, the Elo rising
// strictly; kLevelTableProvisional false once measured.
#pragma once

#include "search/level.h"

namespace quor {

constexpr bool kLevelTableProvisional = true;

// clang-format off
constexpr LevelTableRow kLevelTable[] = {
    // rung, Elo, error bar
    {0, 700, 0},
    {1, 760, 0},
    {2, 820, 0},
    {3, 880, 0},
    {4, 940, 0},
    {5, 1000, 0},
    {6, 1060, 0},
    {7, 1120, 0},
    {8, 1180, 0},
    {9, 1240, 0},
    {10, 1300, 0},
    {11, 1360, 0},
    {12, 1420, 0},
    {13, 1480, 0},
    {14, 1540, 0},
    {15, 1600, 0},
    {16, 1650, 0},
    {17, 1700, 0},
    {18, 1750, 0},
    {19, 1800, 0},
    {20, 1850, 0},
};
// clang-format on

}  // namespace quor

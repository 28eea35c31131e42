// The options of strength and analysis every front end offers under the same
// names: "MultiPV", "Skill Level", "UCI_LimitStrength", "UCI_Elo" and
// "Human Pace". UCI sets them with setoption, XBoard with "option NAME=VALUE",
// the console with "level ELO", "level off", "pace on" and "pace off".
#pragma once

#include <string>
#include <vector>

namespace quor {

// --- State of the front ends kept outside GameState ---
// The options as last set, whichever front end set them; read when a search
// starts.
struct PlayOptions {
  int multipv;          // "MultiPV": lines shown, 1..16
  int skill_level;      // "Skill Level": rung 0..20, 20 full strength
  bool limit_strength;  // "UCI_LimitStrength": UCI_Elo decides the level, not Skill Level
  int elo;              // "UCI_Elo", within the calibrated table's range
  bool human_pace;      // "Human Pace": a level takes a person's time over a move on a clock
};
extern PlayOptions play_options;

// The options at their defaults: one line, full strength, a level paced.
void reset_play_options();

// The rung (hundredths, search/level.h) the options ask for.
int play_rung_hundredths();

// The UCI "option name ..." lines, and XBoard's "feature option=..." lines.
std::vector<std::string> uci_play_option_lines();
std::vector<std::string> xboard_play_option_features();

// Sets the option `name` (matched without regard to case) from `value`
// ("true"/"false" or 1/0 for a check, a number for a spin, clamped to its
// range). False when no such option is here; a value of the wrong form is
// reported in `*fault` and changes nothing. A number outside a spin's range
// is said in `*clamped`, when given, with the value that is used instead.
bool set_play_option(const std::string& name, const std::string& value, std::string* fault,
                     std::string* clamped = nullptr);

}  // namespace quor

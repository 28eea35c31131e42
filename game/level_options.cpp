/*
 * Keeps the play options in one global, play_options, and serves the front ends from a single
 * table that options() rebuilds on each call. The rows point into play_options, so setting an
 * option by name writes straight into that global, and the announced defaults are read back
 * through the same pointers. UCI and XBoard lines come from the same rows and differ only in
 * wording. play_rung_hundredths() turns the current settings into a level.
 */
#include "game/level_options.h"

#include <cctype>
#include <cstdint>

#include "input/input.h"
#include "search/level.h"
#include "search/multipv.h"

namespace quor {

namespace {

// The Elo a GUI starts from when it turns the limit on without setting one.
constexpr int DEFAULT_ELO = 1500;

// Clamped to the calibrated range, so the default announced for UCI_Elo lies between the min and
// max announced with it.
int default_elo() {
  return DEFAULT_ELO < level_elo_min()   ? level_elo_min()
         : DEFAULT_ELO > level_elo_max() ? level_elo_max()
                                         : DEFAULT_ELO;
}

PlayOptions default_play_options() { return PlayOptions{1, LEVEL_TOP, false, default_elo(), true}; }

// `check` decides which pointer is set: `box` for a check, `spin` for a number; the other is null
// and must not be followed.
struct Option {
  const char* name;
  bool check;  // a check box, else a spin
  int min, max;
  int* spin;
  bool* box;
};

// The options, in the order the front ends list them. The Elo range is the
// calibrated table's.
std::vector<Option> options() {
  return {
      {"MultiPV", false, 1, MAX_ROOT_LINES, &play_options.multipv, nullptr},
      {"Skill Level", false, 0, LEVEL_TOP, &play_options.skill_level, nullptr},
      {"UCI_LimitStrength", true, 0, 1, nullptr, &play_options.limit_strength},
      {"UCI_Elo", false, level_elo_min(), level_elo_max(), &play_options.elo, nullptr},
      {"Human Pace", true, 0, 1, nullptr, &play_options.human_pace},
  };
}

}  // namespace

PlayOptions play_options = default_play_options();

namespace {

// Resets the global for a moment because `option` points into it, then puts the user's settings
// back; nothing else may read or write play_options meanwhile.
int default_of(const Option& option) {
  const PlayOptions saved = play_options;
  reset_play_options();
  const int value = option.check ? int(*option.box) : *option.spin;
  play_options = saved;
  return value;
}

bool same_ignoring_case(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both must end together, so a mere prefix such as "Skill" does not match "Skill Level".
  return i == a.size() && !b[i];
}

}  // namespace

void reset_play_options() { play_options = default_play_options(); }

int play_rung_hundredths() {
  // The Elo limit overrides the skill level; without it, skill level 7 gives rung 700.
  if (play_options.limit_strength) return rung_for_elo(play_options.elo);
  return play_options.skill_level * 100;
}

std::vector<std::string> uci_play_option_lines() {
  std::vector<std::string> lines;
  for (const Option& o : options()) {
    const std::string head = std::string("option name ") + o.name;
    if (o.check)
      lines.push_back(head + " type check default " + (default_of(o) ? "true" : "false"));
    else
      lines.push_back(head + " type spin default " + std::to_string(default_of(o)) + " min " +
                      std::to_string(o.min) + " max " + std::to_string(o.max));
  }
  return lines;
}

std::vector<std::string> xboard_play_option_features() {
  std::vector<std::string> lines;
  for (const Option& o : options()) {
    const std::string head = std::string("feature option=\"") + o.name;
    if (o.check)
      lines.push_back(head + " -check " + std::to_string(default_of(o)) + "\"");
    else
      lines.push_back(head + " -spin " + std::to_string(default_of(o)) + " " + std::to_string(o.min) + " " +
                      std::to_string(o.max) + "\"");
  }
  return lines;
}

bool set_play_option(const std::string& name, const std::string& value, std::string* fault,
                     std::string* clamped) {
  for (const Option& o : options()) {
    if (!same_ignoring_case(name, o.name)) continue;
    if (o.check) {
      const bool on = same_ignoring_case(value, "true") || value == "1";
      if (!on && !same_ignoring_case(value, "false") && value != "0") {
        *fault = std::string(o.name) + " needs true or false";
      } else {
        *o.box = on;
      }
      // True even after a fault: it says the name was known, and `*fault` tells whether the value
      // was refused.
      return true;
    }
    // Kept in 64 bits until clamped, so a number too large for int is not cut to a wrong value
    // first.
    std::int64_t number;
    const char* end = scan_integer(value.c_str(), &number);
    // Text left after the digits refuses the whole value, so "3x" does not set 3.
    if (!end || *end != '\0') {
      *fault = std::string(o.name) + " needs a number";
      return true;
    }
    *o.spin = int(number < o.min ? o.min : number > o.max ? o.max : number);
    if (clamped && *o.spin != number)
      *clamped = std::string(o.name) + " " + value + " is outside " + std::to_string(o.min) + " to " +
                 std::to_string(o.max) + ": " + std::to_string(*o.spin) + " is used";
    return true;
  }
  return false;
}

}  // namespace quor

// The engine's options, in one table that every front end reads: UCI lists
// them as "option name ...", XBoard as "feature option=...", each in its own
// words (uci/uci_options.cpp, xboard/xboard_options.cpp); the console sets
// the level and the pace with "level ELO", "level off", "pace on" and
// "pace off". A value is read by one rule for each kind of option, whichever
// front end sent it.
#pragma once

#include <string>

namespace quor {

constexpr int DEFAULT_MOVE_OVERHEAD_MS = 30;
constexpr int MOVE_OVERHEAD_LIMIT_MS = 5000;

// --- State of the front ends kept outside GameState ---
// The options as last set, whichever front end set them; read when a search
// starts.
struct EngineOptions {
  bool own_book;          // "OwnBook": play book moves (GUIs bring their own)
  std::string book_path;  // "BookFile"
  int move_overhead_ms;   // "Move Overhead": kept back per move
  bool ponder;            // "Ponder": the GUI may ponder (nothing to do)
  int multipv;            // "MultiPV": lines shown, 1..16
  int skill_level;        // "Skill Level": rung 0..20, 20 full strength
  bool limit_strength;    // "UCI_LimitStrength": UCI_Elo decides the level, not Skill Level
  int elo;                // "UCI_Elo", within the calibrated table's range
  bool human_pace;        // "Human Pace": a level takes a person's time over a move on a clock
};
extern EngineOptions engine_options;

// The options at their defaults: the book off, one line, full strength, a
// level paced.
void reset_engine_options();
EngineOptions default_engine_options();

// A check box takes "true" or "false" (any case) or 1 or 0; a spin takes a
// whole number, brought into its range; a string takes the text as it is.
enum class OptionKind { CHECK, SPIN, STRING };

// One option: its name as the GUIs show it, its kind, a spin's range, and
// the field of EngineOptions it sets (the one that fits its kind). The
// book, the move overhead and pondering are UCI's: an XBoard GUI runs them
// with commands of its own.
struct EngineOption {
  const char* name;
  OptionKind kind;
  bool uci_only;
  int min, max;
  bool EngineOptions::*check;
  int EngineOptions::*spin;
  std::string EngineOptions::*text;
};

// The options, in the order the front ends list them, ended by one with a
// null name. The Elo range is the calibrated table's.
const EngineOption* engine_option_table();

// The option named `name`, matched without regard to case; null for none.
const EngineOption* find_engine_option(const std::string& name);

// An option's default as a number (a check's 1 or 0, a spin's value) and as
// text (a string's value).
int default_number(const EngineOption& option);
std::string default_text(const EngineOption& option);

// Sets `option` from `value` by the rule of its kind. A value of the wrong
// form is reported in `*fault` and changes nothing; a number outside a
// spin's range is said in `*clamped`, when given, with the value that is
// used instead.
void set_engine_option(const EngineOption& option, const std::string& value, std::string* fault,
                       std::string* clamped = nullptr);

// The same by name: false when no option has the name.
bool set_engine_option(const std::string& name, const std::string& value, std::string* fault,
                       std::string* clamped = nullptr);

}  // namespace quor

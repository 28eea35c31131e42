/*
 * Keeps the current option values in one global struct and describes each by a table row holding a
 * pointer to its member. Setting by name finds the row, parses the text by the row's kind and
 * writes through that pointer. Defaults come from a single function, which serves the initial
 * values, the reset and the defaults reported to front ends.
 */
#include "game/engine_options.h"

#include <algorithm>
#include <cstdint>

#include "search/level.h"
#include "search/multipv.h"
#include "text/numbers.h"
#include "text/words.h"

namespace quor {

namespace {

// The Elo a GUI starts from when it turns the limit on without setting one.
constexpr int DEFAULT_ELO = 1500;

}  // namespace

EngineOptions default_engine_options() {
  EngineOptions o;
  o.own_book = false;
  o.book_path = "book.txt";
  o.move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;
  o.ponder = false;
  o.multipv = 1;
  o.skill_level = LEVEL_TOP;
  o.limit_strength = false;
  // Clamped so that the default lies inside the range that the UCI_Elo row gives.
  o.elo = std::clamp(DEFAULT_ELO, level_elo_min(), level_elo_max());
  o.human_pace = true;
  return o;
}

// Runs during static initialization, so the functions that give the Elo range must not depend on
// objects another source file initializes dynamically.
EngineOptions engine_options = default_engine_options();

void reset_engine_options() { engine_options = default_engine_options(); }

const EngineOption* engine_option_table() {
  using K = OptionKind;
  using E = EngineOptions;
  // Each row needs the member pointer of its kind, since the readers and setters follow it without
  // a null check. The last row's null name ends the loop in find_engine_option.
  static const EngineOption TABLE[] = {
      {"OwnBook", K::CHECK, true, 0, 1, &E::own_book, nullptr, nullptr},
      {"BookFile", K::STRING, true, 0, 0, nullptr, nullptr, &E::book_path},
      {"Move Overhead", K::SPIN, true, 0, MOVE_OVERHEAD_LIMIT_MS, nullptr, &E::move_overhead_ms, nullptr},
      {"Ponder", K::CHECK, true, 0, 1, &E::ponder, nullptr, nullptr},
      {"MultiPV", K::SPIN, false, 1, MAX_ROOT_LINES, nullptr, &E::multipv, nullptr},
      {"Skill Level", K::SPIN, false, 0, LEVEL_TOP, nullptr, &E::skill_level, nullptr},
      {"UCI_LimitStrength", K::CHECK, false, 0, 1, &E::limit_strength, nullptr, nullptr},
      {"UCI_Elo", K::SPIN, false, level_elo_min(), level_elo_max(), nullptr, &E::elo, nullptr},
      {"Human Pace", K::CHECK, false, 0, 1, &E::human_pace, nullptr, nullptr},
      {nullptr, K::CHECK, false, 0, 0, nullptr, nullptr, nullptr},
  };
  return TABLE;
}

const EngineOption* find_engine_option(const std::string& name) {
  for (const EngineOption* o = engine_option_table(); o->name; ++o)
    if (same_ignoring_case(name, o->name)) return o;
  return nullptr;
}

// Reads a fresh set of defaults, so MultiPV gives 1 even while 4 is in force. A string option
// gives 0.
int default_number(const EngineOption& option) {
  const EngineOptions defaults = default_engine_options();
  if (option.kind == OptionKind::CHECK) return int(defaults.*option.check);
  if (option.kind == OptionKind::SPIN) return defaults.*option.spin;
  return 0;
}

std::string default_text(const EngineOption& option) {
  return option.kind == OptionKind::STRING ? default_engine_options().*option.text : "";
}

namespace {

// The field is written only once the text is recognised: "TRUE" and "1" turn it on, while "yes"
// fills `*fault` and leaves it alone.
void set_check(const EngineOption& option, const std::string& value, std::string* fault) {
  const bool on = same_ignoring_case(value, "true") || value == "1";
  if (!on && !same_ignoring_case(value, "false") && value != "0")
    *fault = std::string(option.name) + " needs true or false";
  else
    engine_options.*option.check = on;
}

void set_spin(const EngineOption& option, const std::string& value, std::string* fault,
              std::string* clamped) {
  std::int64_t number;
  if (!number_word(value, &number)) {
    *fault = std::string(option.name) + " needs a number";
    return;
  }
  // Clamping in 64 bits before narrowing keeps a huge number from wrapping: for MultiPV, 0 becomes
  // 1 and 4294967297 becomes MAX_ROOT_LINES.
  const int used = int(std::clamp<std::int64_t>(number, option.min, option.max));
  engine_options.*option.spin = used;
  if (clamped && used != number)
    *clamped = std::string(option.name) + " " + value + " is outside " + std::to_string(option.min) + " to " +
               std::to_string(option.max) + ": " + std::to_string(used) + " is used";
}

}  // namespace

// Neither message is cleared on success, so a caller that tests them must pass them in empty.
// `fault` must not be null, but `clamped` may be.
void set_engine_option(const EngineOption& option, const std::string& value, std::string* fault,
                       std::string* clamped) {
  switch (option.kind) {
    case OptionKind::CHECK: return set_check(option, value, fault);
    case OptionKind::SPIN: return set_spin(option, value, fault, clamped);
    case OptionKind::STRING: engine_options.*option.text = value; return;
  }
}

// True means only that the name was found; a rejected value also returns true, with the reason in
// `*fault`.
bool set_engine_option(const std::string& name, const std::string& value, std::string* fault,
                       std::string* clamped) {
  const EngineOption* option = find_engine_option(name);
  if (!option) return false;
  set_engine_option(*option, value, fault, clamped);
  return true;
}

}  // namespace quor

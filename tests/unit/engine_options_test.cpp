// The option table's one rule for each kind of option, whatever the option
// and whichever front end sends the value.
#include "game/engine_options.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::test {

namespace {

struct Restore {
  ~Restore() { reset_engine_options(); }
};

}  // namespace

// Every check box takes true/false in any case and 1/0, and refuses any
// other word without changing; OwnBook once refused 1 while
// UCI_LimitStrength took it.
TEST(EngineOptions, EveryCheckTakesTrueFalseOneAndZero) {
  Restore restore;
  for (const EngineOption* o = engine_option_table(); o->name; ++o) {
    if (o->kind != OptionKind::CHECK) continue;
    SCOPED_TRACE(o->name);
    const struct {
      const char* value;
      bool on;
    } accepted[] = {{"1", true}, {"0", false}, {"TRUE", true}, {"false", false}, {"true", true}};
    for (const auto& a : accepted) {
      std::string fault;
      set_engine_option(*o, a.value, &fault);
      EXPECT_EQ(fault, "");
      EXPECT_EQ(engine_options.*o->check, a.on) << a.value;
    }
    for (const char* refused : {"on", "yes", "2", ""}) {
      std::string fault;
      set_engine_option(*o, refused, &fault);
      EXPECT_EQ(fault, std::string(o->name) + " needs true or false") << refused;
      EXPECT_TRUE(engine_options.*o->check) << refused;  // still the last "true"
    }
  }
}

// Every spin takes a whole number and brings it into its range, saying so;
// any other text is refused and changes nothing.
TEST(EngineOptions, EverySpinTakesANumberBroughtIntoItsRange) {
  Restore restore;
  for (const EngineOption* o = engine_option_table(); o->name; ++o) {
    if (o->kind != OptionKind::SPIN) continue;
    SCOPED_TRACE(o->name);
    std::string fault, clamped;
    set_engine_option(*o, std::to_string(o->max), &fault, &clamped);
    EXPECT_EQ(engine_options.*o->spin, o->max);
    EXPECT_EQ(fault + clamped, "");
    set_engine_option(*o, "-99999999999999999999", &fault, &clamped);
    EXPECT_EQ(engine_options.*o->spin, o->min);
    EXPECT_NE(clamped.find(std::to_string(o->min) + " is used"), std::string::npos) << clamped;
    for (const char* refused : {"7x", "", "high", "1.5"}) {
      fault.clear();
      set_engine_option(*o, refused, &fault);
      EXPECT_EQ(fault, std::string(o->name) + " needs a number") << refused;
      EXPECT_EQ(engine_options.*o->spin, o->min) << refused;
    }
  }
}

// Names are the GUIs' and match in any case; a name no option has is none.
TEST(EngineOptions, NamesMatchInAnyCase) {
  EXPECT_EQ(find_engine_option("multipv"), find_engine_option("MultiPV"));
  ASSERT_NE(find_engine_option("move overhead"), nullptr);
  EXPECT_EQ(find_engine_option("move overhead")->spin, &EngineOptions::move_overhead_ms);
  EXPECT_EQ(find_engine_option("Hash"), nullptr);
  EXPECT_EQ(find_engine_option("MultiPV "), nullptr);
}

}  // namespace quor::test

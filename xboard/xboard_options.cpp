/*
 * Offers the engine's options to an XBoard GUI as feature lines and carries out the settings it
 * sends back; both sides leave out uci_only options, so one that is not offered is refused as
 * unknown.
 */
#include "xboard/xboard_options.h"

#include <cstdio>
#include <string>

#include "game/engine_options.h"
#include "text/words.h"

namespace quor {

void print_xboard_option_features() {
  // The table ends at the entry whose name is null.
  for (const EngineOption* o = engine_option_table(); o->name; ++o) {
    if (o->uci_only) continue;
    if (o->kind == OptionKind::CHECK)
      std::printf("feature option=\"%s -check %d\"\n", o->name, default_number(*o));
    else if (o->kind == OptionKind::SPIN)
      std::printf("feature option=\"%s -spin %d %d %d\"\n", o->name, default_number(*o), o->min, o->max);
    else
      std::printf("feature option=\"%s -string %s\"\n", o->name, default_text(*o).c_str());
  }
}

void xboard_set_option(const char* arguments, const char* command) {
  const std::string text = arguments;
  const std::size_t equals = text.find('=');
  const std::string name = without_outer_blanks(text.substr(0, equals));
  // Only the first '=' splits, so "A=b=c" gives "A" and "b=c". Without one, npos + 1 would wrap to
  // 0 and make the whole text the value, hence the test.
  const std::string value = equals == std::string::npos ? "" : without_outer_blanks(text.substr(equals + 1));
  const EngineOption* option = find_engine_option(name);
  if (!option || option->uci_only) {
    std::printf("Error (unknown option): %s\n", name.c_str());
    return;
  }
  std::string fault;
  set_engine_option(*option, value, &fault);
  if (!fault.empty()) std::printf("Error (%s): %s\n", fault.c_str(), command);
}

}  // namespace quor

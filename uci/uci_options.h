// The engine's options (game/engine_options.h) in UCI's words: the
// "option name ..." lines of the answer to "uci", and "setoption".
#pragma once

#include <string>

namespace quor {

// Writes one "option name NAME type KIND default ..." line per option.
void write_uci_options();

// "setoption name NAME [value VALUE]", given the text after "setoption".
void uci_setoption(const std::string& arguments);

}  // namespace quor

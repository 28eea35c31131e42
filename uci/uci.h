// UCI mode: the engine side of the Universal Chess Interface, which most
// chess GUIs and tools speak. Input is read on a thread of its own, so that
// "stop", "isready", "ponderhit" and "quit" take effect while a search runs.
#pragma once

#include <string>

namespace quor {

// Entered by "uci" at the console (or as XBoard mode's first command):
// answers that "uci", then runs until "quit" or the end of input, and
// returns; the program then ends (app/modes.cpp).
void uci_loop();

// The UCI command a line holds (its text up to a NUL, if any): its first
// word that is a command (a GUI's unknown words before it are skipped), or
// "" for none; the text after that word goes to `*arguments`.
std::string uci_command_of(const std::string& line, std::string* arguments);

}  // namespace quor

// The engine's options (game/engine_options.h) in XBoard's words: the
// "feature option=..." lines, and the "option NAME=VALUE" command. XBoard
// GUIs run the book, pondering and their own time margins with commands of
// their own, so the options that are UCI's are not offered here.
#pragma once

namespace quor {

// Prints one "feature option=\"NAME -KIND ...\"" line per option offered.
void print_xboard_option_features();

// "option NAME=VALUE", given the whole line's text after "option" and the
// command word for an error. "option NAME" alone would be a button, which
// Quor has none of.
void xboard_set_option(const char* arguments, const char* command);

}  // namespace quor

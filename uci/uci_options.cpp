/*
 * Lists the engine's option table for the GUI and applies the changes it sends back. uci_setoption
 * finds the option by name, has set_engine_option store the value, and passes any complaint on as
 * an "info string" line. The book path needs a further step: once stored, it is read back from
 * engine_options to open or close the book.
 */
#include "uci/uci_options.h"

#include <vector>

#include "book/book.h"
#include "game/engine_options.h"
#include "text/words.h"
#include "uci/uci_state.h"

namespace quor {

namespace {

void say(const std::string& text) { uci_write("info string " + text); }

std::string option_line(const EngineOption& o) {
  const std::string head = std::string("option name ") + o.name;
  switch (o.kind) {
    case OptionKind::CHECK: return head + " type check default " + (default_number(o) ? "true" : "false");
    case OptionKind::SPIN:
      return head + " type spin default " + std::to_string(default_number(o)) + " min " +
             std::to_string(o.min) + " max " + std::to_string(o.max);
    case OptionKind::STRING: break;
  }
  return head + " type string default " + default_text(o);
}

// "<empty>" is how GUIs send an empty string: no book.
void open_book_file() {
  const std::string& path = engine_options.book_path;
  if (path.empty() || path == "<empty>") {
    book_close();
    return;
  }
  if (!book_open_path(path.c_str()))
    say("cannot read the book file " + path + ": no book");
  else if (book_cut_short())
    say("the book file " + path + " is too large: only its first " + std::to_string(BOOK_MAX_TEXT) +
        " bytes are used");
}

}  // namespace

void write_uci_options() {
  // The table has no count: an entry with a null name ends it.
  for (const EngineOption* o = engine_option_table(); o->name; ++o) uci_write(option_line(*o));
}

// Names are matched without regard to case, as GUIs write them in either;
// options Quor does not have are passed over.
void uci_setoption(const std::string& arguments) {
  const std::vector<std::string> words = words_of(arguments);
  std::string name;
  // Words are joined by single blanks up to "value", so "name Some   Option value 3" gives "Some
  // Option". With no words the loop ends before words[0] is read; without a leading "name" the
  // name stays empty.
  for (std::size_t i = 1; i < words.size() && words[0] == "name" && words[i] != "value"; ++i)
    name += (name.empty() ? "" : " ") + words[i];
  const EngineOption* option = find_engine_option(name);
  if (!option) return;
  std::string fault, clamped;
  set_engine_option(*option, text_after_word(arguments, "value"), &fault, &clamped);
  if (!fault.empty()) say(fault);
  if (!clamped.empty()) say(clamped);
  // The option is recognised by the member it writes to, not by its name, and this must follow
  // set_engine_option because open_book_file takes the path from engine_options.
  if (option->text == &EngineOptions::book_path) open_book_file();
}

}  // namespace quor

#include "xboard/xboard.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "book/book.h"
#include "game/engine_options.h"
#include "game/game.h"
#include "game/handover.h"
#include "game/identity.h"
#include "game/move_entry_reply.h"
#include "game/result.h"
#include "input/input.h"
#include "input/input_reader.h"
#include "search/search.h"
#include "text/numbers.h"
#include "text/words.h"
#include "xboard/xboard_options.h"
#include "xboard/xboard_thinking.h"

namespace quor {

namespace {

// A line's first 255 characters are kept; the rest of a longer line is
// dropped. A chess server relays other people's chatter in such lines, so no
// part of one may run as a command of its own.
constexpr int XBOARD_LINE_SIZE = 256;
constexpr int ANALYZE_TIME_BUDGET_MS = 10000000;

// The searches of XBoard mode, each with its own rules for the lines that
// come while it runs (line_during_search); the input reader is told which
// one runs.
enum class Listening {
  ANALYSIS,   // "." is dropped and "ping" answered; any other line stops it
  GAME_MOVE,  // "?" makes it move now; a line that ends the game search gives it up
  HINT,       // any line stops it, and no hint is sent
};

// State of XBoard mode, set on entry.
struct XboardState {
  int computer_side;                // the colour the engine plays, or VACANT
  bool post;                        // thinking lines shown ("post"), or not ("nopost")
  bool analyze_mode;                // "analyze" given and no "exit" since
  bool analysis_owed;               // in analyze_mode: analyse once no line waits
  bool commands_seen;               // a command other than "xboard" has been read
  bool ics_mode;                    // connected to a chess server
  bool game_search_given_up;        // until the line that gave it up is handled
  std::int64_t level_increment_ms;  // added per move, from "level"
};
XboardState xb;

// The squares, the side to move and the rights of a position: enough to
// tell whether the game stands where it stood.
struct PositionMark {
  int sq_color[64];
  int sq_piece[64];
  int to_move, castle_rights, ep_square;
  bool operator==(const PositionMark& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

PositionMark mark_of_game() {
  PositionMark mark;
  std::memset(&mark, 0, sizeof mark);
  std::memcpy(mark.sq_color, game.sq_color, sizeof mark.sq_color);
  std::memcpy(mark.sq_piece, game.sq_piece, sizeof mark.sq_piece);
  mark.to_move = game.to_move;
  mark.castle_rights = game.castle_rights;
  mark.ep_square = game.ep_square;
  return mark;
}

// The reply the engine's last game search expected to its move, and the
// position it expected it in (the one after that move): the hint, when the
// person is asked to move there. None when the search saw no reply.
struct ExpectedReply {
  Move move;
  PositionMark position;
};
ExpectedReply expected_reply;
Move searched_reply;  // the last game search's second move, until its move is played

// The thinking lines of the game move and the analysis, when "post" asked
// for them.
const SearchReport& thinking_report() { return xb.post ? xboard_thinking_report() : SILENT_REPORT; }

void missing_argument(const char* command) { std::printf("Error (missing argument): %s\n", command); }

void print_features() {
  std::printf("\nfeature colors=1\n");
  std::printf("feature myname=\"QUOR %d by Velden\"\n", edition_number());
  std::printf("feature sigint=0\n");
  std::printf("feature sigterm=0\n");
  std::printf("feature time=1\n");
  std::printf("feature pause=0\n");
  std::printf("feature variants=\"normal,nocastle\"\n");
  std::printf("feature ping=1\n");
  std::printf("feature random=0\n");
  std::printf("feature name=0\n");
  std::printf("feature reuse=0\n");
  std::printf("feature setboard=1\n");
  std::printf("feature ics=1\n");
  print_xboard_option_features();
  std::printf("feature analyze=1\n");
  std::printf("feature done=1\n");
}

// The engine's move: a search that listens. "?" ends it with the best move
// so far; a line that ends the game search, or the end of input, gives it up
// (see line_during_search).
bool listening_game_search(const SearchReport& report, const SearchLimits& limits) {
  begin_search_input(int(Listening::GAME_MOVE));
  search_position(report, limits);
  end_search_input();
  searched_reply = game.pv_end[0] >= 2 ? game.pv_table[0][1] : NO_MOVE;
  return !search_given_up_by_input();
}

void engine_turn() {
  const auto announce = [](Move move) { std::printf("move %s\n", move_to_text(move)); };
  searched_reply = NO_MOVE;  // a book move has no line after it
  switch (take_engine_turn(thinking_report(), announce, listening_game_search)) {
    case EngineTurn::MOVED: expected_reply = ExpectedReply{searched_reply, mark_of_game()}; break;
    case EngineTurn::NO_LEGAL_MOVE: xb.computer_side = VACANT; break;
    case EngineTurn::ABANDONED: xb.game_search_given_up = true; break;
  }
}

// "white" and "black": the named side is to move, the engine plays the other.
// Refused when the side that would lose the move stands in check.
void give_move_and_play_other(int side, const char* command) {
  if (!give_move_to(side)) {
    std::printf("Error (illegal position): %s\n", command);
    return;
  }
  xb.computer_side = side ^ 1;
}

// Each handler gets the whole line and the text after the command word.
struct Context {
  const char* line;
  const char* args;
  const char* command;
};

void command_st(const Context& c) {
  std::int64_t seconds;
  const char* p = c.args;
  if (!next_number(&p, &seconds)) return missing_argument(c.command);
  set_time_per_move_ms(xboard_time_per_move_ms(seconds));
}

void command_sd(const Context& c) {
  std::int64_t depth;
  const char* p = c.args;
  if (!next_number(&p, &depth)) return missing_argument(c.command);
  set_depth_limit(depth);
}

void command_time(const Context& c) {
  std::int64_t centiseconds;
  const char* p = c.args;
  if (!next_number(&p, &centiseconds)) return missing_argument(c.command);
  set_move_budget_ms(xboard_time_budget_ms(centiseconds, xb.level_increment_ms));
}

// The fields of "level" are read as a formatted read reads numbers: blanks
// skipped, then the longest start that has the field's form; the reading
// stops at the first character that does not fit, and that character is
// where the next field begins. Each scanner returns the text after its
// field, or null when the field has no start of its form.

// The base: minutes, or minutes and seconds ("0:30").
const char* scan_level_base(const char* text) {
  const char* p = skip_blanks(text);
  std::int64_t minutes, seconds;
  const char* after = scan_digits(p, &minutes);
  if (after == p) return nullptr;
  if (*after != ':') return after;
  const char* seconds_end = scan_digits(after + 1, &seconds);
  return seconds_end != after + 1 ? seconds_end : after;
}

// The increment: seconds, perhaps with a fraction ("0.6"), in milliseconds;
// digits past the milliseconds are dropped.
const char* scan_level_increment(const char* text, std::int64_t* ms) {
  const char* p = skip_blanks(text);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* digits = p;
  std::int64_t seconds;
  p = scan_digits(digits, &seconds);
  if (p == digits) return nullptr;
  std::int64_t fraction_ms = 0;
  if (*p == '.') p = scan_fraction(p + 1, 3, &fraction_ms);
  // Pinned far past any budget the int range holds, so that the product
  // cannot overflow.
  constexpr std::int64_t LARGEST_SECONDS = INT64_C(1) << 40;
  const std::int64_t magnitude = (seconds > LARGEST_SECONDS ? LARGEST_SECONDS : seconds) * 1000 + fraction_ms;
  *ms = negative ? -magnitude : magnitude;
  return p;
}

// "level MPS BASE INC": moves per time control, base time and increment.
// Only the increment is used; a fixed time per move ("st") ends, as the
// game now has a clock. Reading stops at the first field that does not
// have its form, leaving the increment as it was.
void command_level(const Context& c) {
  const char* p = c.args;
  std::int64_t moves, increment_ms;
  if (!next_number(&p, &moves)) return missing_argument(c.command);
  end_fixed_time_per_move();
  p = scan_level_base(p);
  if (p && scan_level_increment(p, &increment_ms)) xb.level_increment_ms = increment_ms;
}

// The game is over, whatever the result (or when the front end gives
// none): the engine plays no more.
void command_result(const Context&) { xb.computer_side = VACANT; }

void command_name(const Context& c) {
  char word[XBOARD_LINE_SIZE];
  const char* p = c.args;
  if (!next_word(&p, word, sizeof word)) return missing_argument(c.command);
  std::printf("opponent's name is %s\n", word);
  if (xb.ics_mode) std::printf("tellics say Quor is playing %s\n", word);
}

void command_variant(const Context& c) {
  char word[XBOARD_LINE_SIZE];
  const char* p = c.args;
  if (!next_word(&p, word, sizeof word)) return missing_argument(c.command);
  if (std::strcmp(word, "normal") != 0 && std::strcmp(word, "nocastle") != 0)
    std::printf("unknown variant\n");
}

// "ping N" is answered with "pong N", the token as it was sent, once every
// line before it has been carried out (during an analysis, by the input
// reader, which judges it only then).
std::string ping_answer(const char* args) {
  char token[XBOARD_LINE_SIZE];
  const char* p = args;
  if (!next_word(&p, token, sizeof token)) return "Error (missing argument): ping\n";
  return std::string("pong ") + token + "\n";
}

void command_ping(const Context& c) { std::fputs(ping_answer(c.args).c_str(), stdout); }

// The FEN text is the rest of the line from its first word on. Once a
// position has been set up, the book (which knows only games from the start
// position) stays closed. A position that no game could reach is refused,
// and the game and the book stay as they were; the refusal names the text
// as it came (a GUI that clears its board with an empty one knows its own
// FEN in the message, and shows no warning for it).
void command_setboard(const Context& c) {
  const char* fen = skip_blanks(c.args);
  if (!*fen) return missing_argument(c.command);
  if (!set_up_game(fen)) {
    const std::string sent = without_outer_blanks(fen);  // without the line end
    std::printf("tellusererror Illegal position: %s\n", sent.c_str());
    return;
  }
  book_close();
}

// The analysis itself runs from the loop, once no line waits.
void command_analyze(const Context&) {
  xb.computer_side = VACANT;
  xb.analyze_mode = true;
  xb.analysis_owed = true;
}

// "told NAME text": the line from its sixth character on, line end included.
void command_told(const Context& c) {
  const char* copy = std::strlen(c.line) > 5 ? c.line + 5 : "";
  std::printf("tellics kibitz %s\n", copy);
  std::printf("tellics draw\n");
}

// "ics HOST", or "ics -" without a server: the fifth character decides.
void command_ics(const Context& c) {
  const char fifth = std::strlen(c.line) > 4 ? c.line[4] : '\0';
  xb.ics_mode = fifth != '-';
}

// The hint comes while the person's clock runs, so it costs little: when the
// game stands where the engine's last search expected it after its move,
// that search's expected reply, at once; else a short search, a tenth of a
// game move's budget and a second at most, under the game's depth limit.
// Any line ends that search: the front end has moved on (a move, a new
// game, a clock update before the person's move), so the hint would be for a
// position it no longer shows, and none is sent. The lines are then handled
// as usual.
constexpr int HINT_BUDGET_LIMIT_MS = 1000;

SearchLimits hint_limits() {
  SearchLimits limits = game_move_limits();
  const int tenth = limits.budget_ms / 10;
  limits.budget_ms = tenth < HINT_BUDGET_LIMIT_MS ? tenth : HINT_BUDGET_LIMIT_MS;
  return limits;
}

void command_hint(const Context&) {
  const Move expected = expected_reply.move;
  if (!expected.is_none() && expected_reply.position == mark_of_game() && move_is_legal(expected)) {
    std::printf("Hint: %s\n", move_to_text(expected));
    return;
  }
  begin_search_input(int(Listening::HINT));
  iterate_search(SILENT_REPORT, hint_limits());
  end_search_input();
  if (search_stopped_by_input()) return;
  if (!game.pv_table[0][0].is_none()) std::printf("Hint: %s\n", move_to_text(game.pv_table[0][0]));
}

// A take-back past the records a long game keeps cannot be done; the GUI
// has already taken the moves back on its board, so the user is told that
// Quor's board differs.
void take_back_or_say(int count, const char* command) {
  if (take_back(count) || !take_back_is_past_kept_records(count)) return;
  std::printf("Error (no longer kept): %s\n", command);
  std::printf(
      "tellusererror Quor cannot take back moves this far: a long game keeps only its recent moves\n");
}

void command_undo(const Context& c) { take_back_or_say(1, c.command); }

void command_remove(const Context& c) { take_back_or_say(2, c.command); }

// "bk" (the GUI's Book button): the book's moves here, each on a line that
// begins with a tab, with the share of the book's lines that play it, and
// an empty line to end the answer.
void command_bk(const Context&) {
  BookMove moves[BOOK_MAX_CANDIDATES];
  const int count = book_moves(moves);
  int lines = 0;
  for (int i = 0; i < count; ++i) lines += moves[i].lines;
  if (count == 0) std::printf("\tno book move in this position\n");
  for (int i = 0; i < count; ++i)
    std::printf("\t%s %d%%\n", move_to_text(moves[i].move), (moves[i].lines * 100 + lines / 2) / lines);
  std::printf("\n");
}

// "go": the engine plays the side to move. In a position already mate or
// stalemate it has no move: it says why the game is over, as it does after
// a move, and plays no side.
void command_go(const Context&) {
  const bool game_over = first_legal_root_move().is_none();
  xb.computer_side = game_over ? VACANT : game.to_move;
  if (game_over) report_result();
}

// "usermove MOVE", the form of a move a GUI sends to an engine that asked
// for it: the move is taken as if it came alone.
void command_usermove(const Context& c) {
  const char* move = skip_blanks(c.args);
  enter_move_with_reply(move, move);
}

void ignore(const Context&) {}

struct Command {
  const char* word;
  void (*action)(const Context&);
  bool changes_position = false;  // in analyze mode, a fresh analysis follows
  bool ends_game_search = false;  // a game search under way is given up for it
};

// In the order they are tested. "quit", "." and "exit" are handled by the
// loop itself, as they depend on its state.
constexpr Command COMMANDS[] = {
    {"xboard", ignore},
    {"new",
     [](const Context&) {
       start_new_game();
       xb.computer_side = BLACK;
     },
     true, true},
    {"force", [](const Context&) { xb.computer_side = VACANT; }, false, true},
    {"white", [](const Context& c) { give_move_and_play_other(WHITE, c.command); }, true, true},
    {"black", [](const Context& c) { give_move_and_play_other(BLACK, c.command); }, true, true},
    {"st", command_st},
    {"sd", command_sd},
    {"time", command_time},
    {"level", command_level},
    {"result", command_result, false, true},
    {"protover", [](const Context&) { print_features(); }},
    {"name", command_name},
    {"variant", command_variant},
    {"ping", command_ping},
    {"setboard", command_setboard, true, true},
    {"analyze", command_analyze, false, true},
    {"told", command_told},
    {"whispered", ignore},
    {"heardkibitz", ignore},
    {"heardshout", ignore},
    {"heardsshout", ignore},
    {"ics", command_ics},
    {"go", command_go},
    {"hint", command_hint},
    {"bk", command_bk},
    {"usermove", command_usermove, true},  // a move: it does not end a game search
    {"undo", command_undo, true, true},
    {"remove", command_remove, true, true},
    {"post", [](const Context&) { xb.post = true; }},
    {"nopost", [](const Context&) { xb.post = false; }},
    {"accepted", ignore},
    {"rejected", ignore},
    {"computer", ignore},
    {"hard", ignore},
    {".", ignore},
    {"easy", ignore},
    {"?", ignore},
    {"random", ignore},
    {"otim", ignore},
    // A draw offer is declined by playing on, which the protocol allows.
    {"draw", ignore},
    // Settings of the engine's hash size, threads and pondering, which Quor
    // does not have.
    {"memory", ignore},
    {"cores", ignore},
    {"ponder", ignore},
    {"option", [](const Context& c) { xboard_set_option(c.args, c.command); }},
};

// True for a command word that gives up a game search under way, as the
// game it was for is over or changed: the commands flagged so, "quit", and
// "edit" (which Quor does not take up, but the front end then changes the
// board). A move is none of them: one that comes while the engine thinks is
// the reply to the move it is about to make.
bool ends_game_search(const char* word) {
  if (std::strcmp(word, "quit") == 0 || std::strcmp(word, "edit") == 0) return true;
  for (const Command& c : COMMANDS)
    if (std::strcmp(word, c.word) == 0) return c.ends_game_search;
  return false;
}

enum class Flow { GO_ON, QUIT, TO_UCI };

// Handles one line.
Flow handle_line(const char* line) {
  char command[XBOARD_LINE_SIZE];
  const char* args = line;
  if (!next_word(&args, command, sizeof command)) return Flow::GO_ON;  // empty or blank line
  // A GUI that tries both protocols sends "xboard" and then "uci".
  const bool first_command = !xb.commands_seen;
  if (std::strcmp(command, "xboard") != 0) xb.commands_seen = true;
  if (first_command && std::strcmp(command, "uci") == 0) return Flow::TO_UCI;
  if (std::strcmp(command, "quit") == 0) return Flow::QUIT;
  if (xb.analyze_mode && std::strcmp(command, "exit") == 0) {
    xb.analyze_mode = false;
    return Flow::GO_ON;
  }
  const Context context{line, args, command};
  for (const Command& c : COMMANDS) {
    if (std::strcmp(command, c.word) == 0) {
      c.action(context);
      if (c.changes_position) xb.analysis_owed = true;
      return Flow::GO_ON;
    }
  }
  if (enter_move_with_reply(line, command)) xb.analysis_owed = true;
  return Flow::GO_ON;
}

// The line's first 255 characters, as a line of their own.
Flow handle_whole_line(const std::string& line) {
  return handle_line(line.substr(0, XBOARD_LINE_SIZE - 1).c_str());
}

// The analysis: a search of the position, without the book, that any line
// but "." ends. Once a line has stopped it, it is owed again, to go on after
// the lines that stopped it; once it has run to its end (a line that came
// only then stopped nothing) it is owed only when the position changes.
void analyse() {
  SearchLimits limits;
  limits.budget_ms = ANALYZE_TIME_BUDGET_MS;
  limits.depth = ANALYSIS_DEPTH_LIMIT;
  limits.lines = engine_options.multipv;
  begin_search_input(int(Listening::ANALYSIS));
  search_position(thinking_report(), limits);
  end_search_input();
  xb.analysis_owed = game.time_up && search_stopped_by_input();
}

LineEffect dropped() {
  LineEffect effect;
  effect.waits = false;
  return effect;
}

LineEffect stops(bool waits) {
  LineEffect effect;
  effect.stops_search = true;
  effect.waits = waits;
  return effect;
}

// The rules for a line that comes while a search runs; each line is judged
// only once the lines before it have been carried out or dropped. A blank
// line does nothing and is dropped.
//
// While the engine thinks on its move, "?" (Move Now) ends the search, and
// the best move so far is played; a line that ends the game search
// (ends_game_search) ends it too, and its move is given up. Every other line
// waits for the move, and so do the lines behind it: a move is the reply to
// it, and "ping" is answered after it, as the protocol asks.
//
// While an analysis runs, "." (the front end asking for a status line that
// Quor does not give) is dropped and "ping" is answered at once, both
// without disturbing it; any other line stops the analysis and is then
// carried out. A hint search ends at any line.
LineEffect line_during_search(const std::string& text, int kind) {
  const std::string line = text.substr(0, XBOARD_LINE_SIZE - 1);
  char word[XBOARD_LINE_SIZE];
  const char* args = line.c_str();
  if (!next_word(&args, word, sizeof word)) return dropped();
  switch (Listening(kind)) {
    case Listening::GAME_MOVE:
      if (std::strcmp(word, "?") == 0) return stops(false);
      return ends_game_search(word) ? stops(true) : LineEffect{};
    case Listening::ANALYSIS:
      if (std::strcmp(word, ".") == 0) return dropped();
      if (std::strcmp(word, "ping") == 0) {
        LineEffect answered = dropped();
        answered.answer = ping_answer(args);
        return answered;
      }
      return stops(true);
    case Listening::HINT: break;
  }
  return stops(true);
}

// "quit" ends XBoard mode, and with it the input.
bool ends_xboard_input(const std::string& line) {
  char word[XBOARD_LINE_SIZE];
  const char* p = line.c_str();
  return next_word(&p, word, sizeof word) && std::strcmp(word, "quit") == 0;
}

}  // namespace

int xboard_time_per_move_ms(std::int64_t seconds) {
  const std::int64_t whole = clamp_to_int(clamp_to_int(seconds) * std::int64_t(1000));
  const std::int64_t kept_back = whole / 20 > 100 ? whole / 20 : 100;
  return whole > kept_back ? int(whole - kept_back) : 0;
}

int xboard_time_budget_ms(std::int64_t centiseconds_left, std::int64_t increment_ms) {
  return clock_budget_ms(centiseconds_left, 10, increment_ms, DEFAULT_MOVES_TO_GO);
}

Handover xboard_loop() {
  std::signal(SIGINT, SIG_IGN);
  std::printf("\n");
  start_new_game();
  xb = XboardState{VACANT, false, false, false, false, false, false, 0};
  expected_reply.move = NO_MOVE;
  // An over-long line keeps its first INPUT_LINE_LIMIT characters, of which
  // only the first 255 are read anyway.
  start_input_reader(InputRules{line_during_search, ends_xboard_input, nullptr,
                                "Error (too much input waiting): lines dropped until Quor catches up\n"});

  std::string line;
  for (;;) {
    std::fflush(stdout);
    if (xb.analyze_mode) {
      // The engine plays neither side while it analyses.
      if (xb.analysis_owed && !input_ready()) {
        analyse();
        continue;
      }
    } else if (game.to_move == xb.computer_side && !xb.game_search_given_up) {
      engine_turn();
      continue;
    }
    // A game search given up for a line thinks again only once that line,
    // the first that waits, has taken effect.
    if (!take_input_line(&line)) break;
    xb.game_search_given_up = false;
    const Flow flow = handle_whole_line(line);
    // The input reader goes on running for UCI mode, with the lines it holds.
    if (flow == Flow::TO_UCI) return Handover::TO_UCI;
    if (flow == Flow::QUIT) break;
  }
  stop_input_reader();
  return Handover::END;
}

}  // namespace quor

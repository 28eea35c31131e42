#include "uci/uci_go.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "board/game_state.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "book/book.h"
#include "game/chosen_level.h"
#include "game/engine_options.h"
#include "game/game.h"
#include "game/perft_divide.h"
#include "input/input_reader.h"
#include "search/search.h"
#include "text/numbers.h"
#include "text/words.h"
#include "uci/uci_info.h"
#include "uci/uci_state.h"

namespace quor {

namespace {

// A search without a time limit: about 24 days.
constexpr int UNLIMITED_BUDGET_MS = INT_MAX;

// What "go" asks for, times in milliseconds.
struct GoRequest {
  std::int64_t time_left_ms[2] = {UCI_NOT_GIVEN, UCI_NOT_GIVEN};  // by colour: wtime, btime
  std::int64_t increment_ms[2] = {0, 0};                          // winc, binc
  std::int64_t moves_to_go = 0;
  std::int64_t depth = 0;
  std::int64_t nodes = 0;
  std::int64_t movetime_ms = UCI_NOT_GIVEN;
  std::int64_t mate_moves = 0;  // "mate N": the search ends once it has found a mate
  bool infinite = false;
  bool ponder = false;
  std::int64_t perft_depth = UCI_NOT_GIVEN;
  std::vector<Move> search_moves;
  bool search_moves_named = false;  // "searchmoves" came, with or without a legal move after it
};

// The legal root move a word names, or none.
Move legal_root_move(const std::string& word) {
  const int index = word.size() <= 5 ? match_move_text(word.c_str()) : BAD_MOVE_TEXT;
  if (index < 0) return NO_MOVE;
  const Move move = game.move_stack[index].move;
  return move_is_legal(move) ? move : NO_MOVE;
}

// Words the request does not know are skipped, and so is a limit word whose
// number is missing or no number.
GoRequest read_go(const std::string& arguments) {
  GoRequest go;
  const std::vector<std::string> words = words_of(arguments);
  const struct {
    const char* word;
    std::int64_t* value;
  } numbers[] = {
      {"wtime", &go.time_left_ms[WHITE]},
      {"btime", &go.time_left_ms[BLACK]},
      {"winc", &go.increment_ms[WHITE]},
      {"binc", &go.increment_ms[BLACK]},
      {"movestogo", &go.moves_to_go},
      {"depth", &go.depth},
      {"nodes", &go.nodes},
      {"movetime", &go.movetime_ms},
      {"mate", &go.mate_moves},
      {"perft", &go.perft_depth},
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "infinite") go.infinite = true;
    if (word == "ponder") go.ponder = true;
    if (word == "searchmoves") {
      go.search_moves_named = true;
      // The moves follow as long as the words have a move's form; one that
      // is no legal move here is passed over.
      for (; i + 1 < words.size() && match_move_text(words[i + 1].c_str()) != BAD_MOVE_TEXT; ++i) {
        const Move move = legal_root_move(words[i + 1]);
        if (!move.is_none()) go.search_moves.push_back(move);
      }
    }
    for (const auto& n : numbers) {
      std::int64_t value;
      if (word == n.word && i + 1 < words.size() && number_word(words[i + 1], &value)) {
        *n.value = value;
        ++i;
      }
    }
  }
  // A clock for the side not to move alone: the mover's own time has run
  // out, so it answers at once, as the common engines do.
  const int mover = game.to_move;
  if (go.time_left_ms[mover] == UCI_NOT_GIVEN && go.time_left_ms[mover ^ 1] != UCI_NOT_GIVEN &&
      go.movetime_ms == UCI_NOT_GIVEN)
    go.time_left_ms[mover] = 0;
  return go;
}

// A search that must not end by itself: it waits for "stop" (or
// "ponderhit") before it answers.
bool searches_until_told(const GoRequest& go) {
  // "mate N" ends with the mate: deepening stops at the first mate score,
  // the shortest mate the search can see.
  const bool limited = go.depth > 0 || go.nodes > 0 || go.movetime_ms != UCI_NOT_GIVEN ||
                       go.time_left_ms[game.to_move] != UCI_NOT_GIVEN || go.mate_moves > 0;
  return go.infinite || go.ponder || !limited;
}

// The book answers in a game from the start position, unless the GUI
// turned it off, asks for an analysis, or names the moves to consider.
Move book_answer(const GoRequest& go) {
  if (!engine_options.own_book || !uci.from_start_position || go.infinite || !go.search_moves.empty())
    return NO_MOVE;
  const Move move = book_choose_move();
  return move == BOOK_NO_MOVE ? NO_MOVE : move;
}

SearchLimits limits_of(const GoRequest& go) {
  const int side = game.to_move;
  const bool timed = go.time_left_ms[side] != UCI_NOT_GIVEN || go.movetime_ms != UCI_NOT_GIVEN;
  const int budget = timed ? uci_move_budget_ms(go.time_left_ms[side], go.increment_ms[side], go.moves_to_go,
                                                go.movetime_ms, engine_options.move_overhead_ms)
                           : UNLIMITED_BUDGET_MS;
  int depth = timed ? TIMED_DEPTH_LIMIT : ANALYSIS_DEPTH_LIMIT;
  if (go.depth > 0) depth = clamp_to_int(go.depth);
  SearchLimits limits;
  limits.budget_ms = budget;
  limits.depth = depth;
  // A ponder search runs without a deadline until "ponderhit" starts its
  // clock with the budget.
  limits.ponder_budget_ms = go.ponder ? budget : -1;
  limits.node_limit = go.nodes > 0 ? go.nodes : 0;
  limits.root_moves = go.search_moves.data();
  limits.root_move_count = int(go.search_moves.size());
  limits.lines = engine_options.multipv;
  limits.level = play_rung_hundredths();
  // A level paces a move only on a clock or a movetime that full strength
  // would spend, not under a depth, node or mate limit or in an analysis.
  limits.human_pace = engine_options.human_pace && timed && go.depth == 0 && go.nodes == 0 &&
                      go.mate_moves == 0 && !go.infinite && !go.ponder;
  limits.report_progress = print_uci_progress;
  return limits;
}

// The book move alone is searched a few plies deep: it gets an info line
// with a score as real as any searched move's (analysis GUIs show it, match
// runners require it) and a reply to ponder on, for a few thousand nodes.
// A static score would say nothing of what the move allows.
void search_book_move(Move book_move, SearchLimits limits) {
  constexpr int BOOK_MOVE_DEPTH = 3;
  limits.depth = limits.depth < BOOK_MOVE_DEPTH ? limits.depth : BOOK_MOVE_DEPTH;
  limits.root_moves = &book_move;
  limits.root_move_count = 1;
  limits.human_pace = false;  // the book answers at once, as it does in the other front ends
  search_position(uci_info_report(), limits);
}

void answer(Move best, Move ponder) {
  std::string line = "bestmove 0000";
  if (!best.is_none()) line = std::string("bestmove ") + move_to_text(best);
  if (!best.is_none() && !ponder.is_none()) line += std::string(" ponder ") + move_to_text(ponder);
  uci_write(line);
  if (game_observer) game_observer->search_answered(best);
}

void search_and_answer(const GoRequest& go) {
  const SearchLimits limits = limits_of(go);
  begin_search_input();
  Move best = book_answer(go);
  Move ponder = NO_MOVE;
  if (!best.is_none()) {
    uci_write(std::string("info string book move ") + move_to_text(best));
    search_book_move(best, limits);
    if (!best.is_none() && game.pv_end[0] >= 2) ponder = game.pv_table[0][1];
  } else {
    // A legal move whenever one exists, also after a stop before any root
    // move was complete (see search_position).
    search_position(uci_info_report(), limits);
    best = game.pv_table[0][0];
    if (!best.is_none() && game.pv_end[0] >= 2) ponder = game.pv_table[0][1];
  }
  if (searches_until_told(go) && !search_stopped_by_input() &&
      !(go.ponder && search_clock_started_by_input()))
    wait_for_search_release(go.ponder);
  end_search_input();
  answer(best, ponder);
}

}  // namespace

int uci_move_budget_ms(std::int64_t time_left_ms, std::int64_t increment_ms, std::int64_t moves_to_go,
                       std::int64_t movetime_ms, int overhead_ms) {
  const auto none_below_0 = [](std::int64_t ms) { return ms < 0 ? 0 : ms; };
  std::int64_t budget = INT_MAX;
  if (time_left_ms != UCI_NOT_GIVEN)
    budget = clock_budget_ms(none_below_0(none_below_0(time_left_ms) - overhead_ms), 1, increment_ms,
                             moves_to_go > 0 ? moves_to_go : DEFAULT_MOVES_TO_GO);
  const std::int64_t move_time = none_below_0(none_below_0(movetime_ms) - overhead_ms);
  if (movetime_ms != UCI_NOT_GIVEN && move_time < budget) budget = move_time;
  return clamp_to_int(budget);
}

void uci_go(const std::string& arguments) {
  const GoRequest go = read_go(arguments);
  if (go.search_moves_named && go.search_moves.empty())
    uci_write("info string searchmoves names no legal move here: every move is searched");
  if (go.perft_depth != UCI_NOT_GIVEN) {
    begin_search_input();
    if (!print_perft_divide(clamp_to_int(go.perft_depth))) uci_write("info string perft stopped");
    end_search_input();
    return;
  }
  search_and_answer(go);
}

}  // namespace quor

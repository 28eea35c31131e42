// The game as every front end plays it: moves entered by a person, the
// engine's turn, the search limits, take-backs, a new game and a set-up
// position. The front ends keep only their own words and command tables:
// each call says what happened, and the front end says it in its protocol.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/limits.h"
#include "search/report.h"

namespace quor {

// A search under a time limit deepens until the time is up, this far at most.
constexpr int TIMED_DEPTH_LIMIT = 32;
// An analysis deepens until it is stopped, this far at most.
constexpr int ANALYSIS_DEPTH_LIMIT = 96;
// The moves to go that a game clock's budget assumes when no one says.
constexpr int DEFAULT_MOVES_TO_GO = 20;

// What became of a move a person entered.
enum class MoveEntry {
  MADE,          // played (enter_move then writes the result line if the game has ended)
  NOT_A_MOVE,    // the text is no coordinate move
  NOT_POSSIBLE,  // a coordinate move that is not among the position's moves
  ILLEGAL,       // it would leave the mover's king attacked (or castle wrongly)
};

// Matches the text against the root move list and plays the move.
MoveEntry enter_move(const char* text);

// The same without the result line: a UCI GUI judges the game itself.
MoveEntry enter_move_quietly(const char* text);

// The engine's turn: a book move or a search under the game-move limits,
// with the lines, the level and (when the limits are a time) the pace of the
// engine's options (game/engine_options.h)
// (its thinking reported to `report`). When there is a move, `announce`
// writes it and then it is played. False when the engine has no move;
// nothing is written then.
bool play_engine_move(const SearchReport& report, void (*announce)(Move move));

// What became of the engine's turn.
enum class EngineTurn {
  MOVED,          // a move was written and played
  NO_LEGAL_MOVE,  // the engine has no move; nothing was written
  ABANDONED,      // the search was given up; nothing was written or played
};

// The engine's turn with a search that the front end runs: when the book
// has no move, `search` searches the position (search_position under the
// limits it is given, its thinking reported to `report`) and
// returns false when it was given up, as a front end that listens to its
// input while the engine thinks may do.
EngineTurn take_engine_turn(const SearchReport& report, void (*announce)(Move move),
                            bool (*search)(const SearchReport& report, const SearchLimits& limits));

// The limits of the engine's game moves, as the front end last set them
// ("sd", "st", a game clock). They are a setting of the game, kept outside
// GameState: every game move's search starts from a copy of them, and no
// other search (an analysis, a hint, a UCI "go") reads or changes them.
const SearchLimits& game_move_limits();
// Back to the limits at program start (DEFAULT_TIME_BUDGET_MS and
// DEFAULT_DEPTH_LIMIT), with no depth and no time per move given.
void reset_game_move_limits();
// A depth limit and a time limit both hold, whichever was set last: a
// search ends at the first of them. Until a depth is given, a time limit
// searches as deep as the time allows (TIMED_DEPTH_LIMIT).
// "sd": search at most `plies` deep; the time limit stays.
void set_depth_limit(std::int64_t plies);
// "st": think `seconds` on every move, whatever budget a game clock would
// give, until end_fixed_time_per_move; the depth limit stays.
void set_seconds_per_move(std::int64_t seconds);
// The same in milliseconds.
void set_time_per_move_ms(int ms);
// A budget for the next move worked out from a game clock; passed over while
// a fixed time per move holds (a GUI sends its clock before every move).
void set_move_budget_ms(int budget_ms);
// A game clock was set ("level"): the budgets from the clock count again.
void end_fixed_time_per_move();

// A move's share of a game clock: the time left divided by the moves still
// to play in the time control (20 when the front end does not say), plus the
// increment, but never more than half the time left. The front end credits
// the increment only after the move, so a budget that spent the whole
// increment in advance would, on a low clock, plan to think longer than the
// time that is left and lose on time. The time left is given and divided in
// units of `unit_ms` milliseconds (XBoard counts its clock in centiseconds).
// Clamped to the int range.
int clock_budget_ms(std::int64_t time_left, int unit_ms, std::int64_t increment_ms, std::int64_t moves_to_go);

// Takes back `count` half-moves; false (and nothing changes) when fewer
// have been played since the last set-up, or when a long game has forgotten
// them (take-backs stop at the oldest record kept, board/game_record.h).
bool take_back(int count);

// True when taking back `count` half-moves fails only because a long game
// has forgotten some of them: they were played, and the front end's board
// still has them, so the front end says why Quor cannot follow.
bool take_back_is_past_kept_records(int count);

// The start position, a fresh game.
void start_new_game();

// The position of the FEN text, a fresh game. Refused (false, and the game
// stays exactly as it was) when the text has not the form of FEN
// (read_fen in board/fen.h, which gives missing trailing fields their
// common values), or when no game could reach the position: other
// than one king of each colour, a pawn on the first or last rank, or the
// side not to move in check.
bool set_up_game(const char* fen);

// Gives the move to `side` in the current position. When the side to move
// changes, the position counts as newly set up: nothing before it can be
// taken back. Refused (false, nothing changes) when the side that would lose
// the move stands in check, as its king could then be taken.
bool give_move_to(int side);

// Rebuilds the root move list (ply 0).
void regenerate_root_list();

// A watcher of the game: every change these calls make (or refuse) is told
// to it afterwards, with what was asked and what came of it. The programs
// set none; the fuzz targets' referee (tests/fuzz/) sets one and checks each
// change against a board of its own.
struct GameObserver {
  void (*set_up)(const char* fen, bool accepted);  // also start_new_game
  void (*move_entered)(const char* text, MoveEntry entry);
  void (*engine_moved)(Move move);  // none: the engine had no move
  void (*taken_back)(int count, bool taken);
  void (*move_given)(int side, bool given);
  void (*position_replaced)();         // the benchmark's own positions
  void (*search_answered)(Move best);  // a UCI search's answer (none: "bestmove 0000")
};
extern const GameObserver* game_observer;

}  // namespace quor

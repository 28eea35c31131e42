// The one game state of the program. Exactly one GameState exists, zeroed at
// start, and no position is ever copied: the search makes and takes back
// moves on the same board the game uses.
//
// Who writes what. Every part reads the fields directly. The position, the
// fields kept beside it, the game record, game_ply, forgotten_plies,
// set_up_at_start, plies_before_setup and search_ply are written by board/
// alone (set-up, make_move/unmake_move, the null move, the side swap, the
// record's slide, mark_search_root); the move lists by board/'s generator
// and by the search as it orders them; the search's fields below by search/;
// the scratch fields by the subsystem named beside them.
//
// State that lives outside GameState, each piece owned by one file:
//   board/move_text.cpp      the buffer of the last move text written
//   board/debug_check.cpp    the checked build's marks of open null moves
//   eval/pawn_structure.cpp  the pawn-structure store (slots)
//   book/book.cpp            the opening book's store
//   book/data_folder.cpp     the installed data folder the book is looked for in
//   search/clock.cpp         the running search's limits and requests: the
//                            clock source, node limit, ponder budget,
//                            progress report and its last time, the stop and
//                            ponderhit requests (atomic: set by the input
//                            thread), the fuzzing node limit
//   search/root_moves.cpp    the root moves a search may try and passes over,
//                            and where the game's root list lies during a
//                            search
//   search/multipv.cpp       the single-line search's PV and history saved
//                            while further lines are searched; the lines of
//                            the depth being searched
//   search/level_search.cpp  the lines a level chooses from
//   search/level.cpp         the count that seeds a level's choice
//   search/see.cpp           the exchange evaluator's attacker lists
//   game/game.cpp            the game-move limits and the game observer
//   game/engine_options.cpp  the engine's options (book, level, lines, ...)
//   console/console_play.cpp the side the computer plays in the console
//   xboard/xboard.cpp        XBoard mode's settings, the kind of search the
//                            input is judged for, and the verdict on the
//                            game a search was started for
//   uci/uci.cpp              the last position UCI mode was given
//   input/input.cpp          the stream commands are read from
//   input/input_reader.cpp   the input reader thread's line queue
#pragma once

#include <cstdint>
#include <cstdio>

#include "board/types.h"

namespace quor {

struct GameState {
  // --- Position (set up by fen.cpp, changed by make_move/unmake_move) ---
  int sq_color[64];        // WHITE, BLACK or VACANT per square
  int sq_piece[64];        // PAWN..KING or VACANT per square
  int to_move;             // side to move
  int waiting;             // the other side; always to_move ^ 1
  int castle_rights;       // 1 White short, 2 White long, 4 Black short, 8 Black long
  int ep_square;           // square a double advance just passed over, else NO_SQUARE
  int fifty_count;         // half-moves since the last capture or pawn move
  std::uint32_t hash_key;  // hash of placement, side to move and ep_square

  // --- Kept by board/ beside the arrays, changed with every piece placed or
  // lifted (placement.h); the checked build recomputes each after every
  // change of the position ---
  Bitboard piece_bb[2][6];     // squares of each colour's pieces of each kind
  Bitboard color_bb[2];        // squares of each colour's pieces
  int piece_material[2];       // MATERIAL_VALUE of each colour's pieces but pawns (the king counts 0)
  int pawn_material[2];        // MATERIAL_VALUE of each colour's pawns
  int minor_table_sum[2];      // the knight and bishop tables (minor_piece_tables.h) summed over
                               // each colour's knights and bishops, as that colour reads them
  std::uint32_t position_key;  // hash of the position as it stands; hash_key equals it except
                               // below a null move, which leaves hash_key as it was

  // --- Game record and move lists ---
  UndoRecord game_record[GAME_RECORD_SIZE];  // one record per move made since set-up (game and search),
                                             // the oldest of a long game forgotten (game_record.h)
  int game_ply;                              // records in game_record
  int forgotten_plies;                       // game moves since set-up whose records a slide dropped
                                             // (game_record.cpp; 0 at set-up, fen.cpp)
  int set_up_at_start;                       // 1 when the last set-up was the standard start position
                                             // (fen.cpp); see record_is_game_from_start
  int plies_before_setup;                    // half-moves the game had before the set-up position, by
                                             // its FEN move number and side to move (fen.cpp)
  int search_ply;                            // distance from the search root (make minus unmake)
  ScoredMove move_stack[MOVE_STACK_SIZE];    // move lists of every ply on the current line
  int ply_first[MAX_SEARCH_PLY];             // start of each ply's list; ply p ends at ply_first[p+1]
  std::int32_t history_scores[64][64];       // quiet-move ordering score by from and to square

  // --- Search (driver, alpha-beta and capture search) ---
  Move pv_table[MAX_SEARCH_PLY][MAX_SEARCH_PLY];  // row p: best line from ply p, from column p
  int pv_end[MAX_SEARCH_PLY];                     // one past the last column row p uses
  int on_pv_line;                                 // 1 while following the previous iteration's PV
  std::int64_t node_count;                        // nodes of the current search, all iterations
  int search_start_ms;                            // clock reading when the search began
  int search_deadline_ms;                         // search_start_ms + the search's budget, wrapping
  int time_up;                                    // 1 once the deadline has passed
  int root_score;                                 // score of pv_table[0][0] in the running iteration
                                                  // (alpha_beta at the root; read for reports only)

  // --- Hash keys (drawn once at start by draw_hash_keys) ---
  std::uint32_t key_piece_square[2][6][64];  // by colour, piece and square
  std::uint32_t key_black_to_move;           // included when Black is to move
  std::uint32_t key_ep_square[64];           // by en-passant square

  // --- Owned by single subsystems ---
  int rear_pawn_row[2][10];  // evaluation scratch while a pawn structure not met before is computed:
                             // rearmost pawn row by colour and file + 1 (eval/pawn_structure.cpp)
  int clock_has_ms;          // 1 once a clock reading showed a millisecond part
};

extern GameState game;

}  // namespace quor

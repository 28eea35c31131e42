// Console play: the computer's turn, the person's moves and the commands
// that control the game ("on", "off", "st", "sd", "level", "pace", "undo").
#pragma once

namespace quor {

// The colour the computer plays at the console, or VACANT for none.
extern int computer_side;

// The start-up after the position: book, root list, default limits.
void start_console_play();

// When the computer is to move: it searches and plays (or says it has no
// move and stops playing). Returns true when it took a turn.
bool computer_turn();

// A token that is no command word: a move to match and play.
void console_enter_move(const char* token);

void command_on();
void command_off();
void command_undo();
// "st" and "sd" read their number from the next token; false at end of input.
bool command_st();
bool command_sd();
// "level ELO" plays at about that Elo (within the calibrated range), "level
// off" at full strength; the next token says which. False at end of input.
bool command_level();
// "pace on": a level below full strength takes a person's time over a move
// when it plays on a clock ("st"); "pace off": it answers once its search is
// done. False at end of input.
bool command_pace();

}  // namespace quor

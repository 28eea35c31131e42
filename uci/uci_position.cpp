#include "uci/uci_position.h"

#include <cstring>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/legality.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "game/game.h"
#include "text/words.h"
#include "uci/uci_state.h"

namespace quor {

namespace {

// The parts of a "position" command.
struct PositionCommand {
  bool from_start = false;
  std::string fen;                 // without "fen", the fields joined by single blanks
  std::vector<std::string> moves;  // the words after "moves"
};

bool parse_position_command(const std::string& arguments, PositionCommand* command, std::string* fault) {
  const std::vector<std::string> words = words_of(arguments);
  std::size_t i = 0;
  if (i < words.size() && words[i] == "startpos") {
    command->from_start = true;
    ++i;
  } else if (i < words.size() && words[i] == "fen") {
    for (++i; i < words.size() && words[i] != "moves"; ++i)
      command->fen += (command->fen.empty() ? "" : " ") + words[i];
  } else {
    *fault = "position needs startpos or fen";
    return false;
  }
  if (i < words.size() && words[i] != "moves") {
    *fault = "unexpected " + words[i] + " in position";
    return false;
  }
  if (i < words.size()) command->moves.assign(words.begin() + long(i) + 1, words.end());
  return true;
}

// A move word in UCI's form: from and to squares, and a promotion letter.
bool is_move_word(const std::string& word) {
  const auto square_at = [&word](std::size_t i) {
    return word[i] >= 'a' && word[i] <= 'h' && word[i + 1] >= '1' && word[i + 1] <= '8';
  };
  if (word.size() != 4 && word.size() != 5) return false;
  return square_at(0) && square_at(2) && (word.size() == 4 || std::strchr("nbrqNBRQ", word[4]));
}

// A promotion letter after a move that is no promotion (which the move
// matching would pass over).
bool promotion_letter_misplaced(const std::string& word) {
  const int index = match_move_text(word.c_str());
  return word.size() == 5 && index >= 0 && !(game.move_stack[index].move.flags & MF_PROMOTION);
}

// Plays the moves in turn up to the first that cannot be played, which is
// named in `*refused`; the moves after it are not read, as they belong to
// a game that did not happen here.
void play_moves(const std::vector<std::string>& moves, std::string* refused) {
  for (const std::string& move : moves) {
    const MoveEntry entry = !is_move_word(move)                ? MoveEntry::NOT_A_MOVE
                            : promotion_letter_misplaced(move) ? MoveEntry::NOT_POSSIBLE
                                                               : enter_move_quietly(move.c_str());
    switch (entry) {
      case MoveEntry::MADE: continue;
      case MoveEntry::NOT_A_MOVE: *refused = "malformed move " + move; break;
      case MoveEntry::NOT_POSSIBLE:
      case MoveEntry::ILLEGAL: *refused = "illegal move " + move; break;
    }
    return;
  }
}

// Sets the command's position up; false with the fault when its FEN text
// cannot be, and the game then stands as it did.
bool set_up(const PositionCommand& command, std::string* fault, std::string* refused) {
  ParsedPosition read;
  std::string form_fault;
  if (command.from_start) {
    start_new_game();
  } else if (!read_fen(command.fen.c_str(), &read, &form_fault)) {
    *fault = "bad FEN " + command.fen + ": " + form_fault;
    return false;
  } else if (!set_up_game(command.fen.c_str())) {
    *fault = "illegal position " + command.fen + ": " + position_fault(read);
    return false;
  }
  play_moves(command.moves, refused);
  return true;
}

// FEN text of the standard start position at move 1 counts as "startpos":
// a GUI may send either for a game from the start.
bool is_start_position(const PositionCommand& command) {
  ParsedPosition read;
  return command.from_start || (read_fen(command.fen.c_str(), &read, nullptr) && is_standard_start(read) &&
                                read.plies_before_setup == 0);
}

}  // namespace

bool apply_position(const std::string& arguments, std::string* fault, std::string* refused) {
  PositionCommand command;
  if (!parse_position_command(arguments, &command, fault)) return false;
  if (!set_up(command, fault, refused)) {
    // The position as before: the last command that applied applies again.
    PositionCommand before;
    std::string ignored;
    parse_position_command(uci.position, &before, &ignored);
    set_up(before, &ignored, &ignored);
    return false;
  }
  uci.position = arguments;
  uci.from_start_position = is_start_position(command);
  return true;
}

}  // namespace quor

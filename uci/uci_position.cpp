#include "uci/uci_position.h"

#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "game/game.h"
#include "input/input.h"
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

// The placement: eight ranks of eight squares. (Whether a game can reach
// the position is set_up_game's to judge.)
bool placement_is_sound(const std::string& placement) {
  int ranks = 1, squares = 0;
  for (char c : placement) {
    if (c == '/') {
      if (squares != 8) return false;
      ++ranks, squares = 0;
    } else if (c >= '1' && c <= '8') {
      squares += c - '0';
    } else if (std::strchr("pnbrqkPNBRQK", c)) {
      ++squares;
    } else {
      return false;
    }
    if (squares > 8) return false;
  }
  return ranks == 8 && squares == 8;
}

bool is_number(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// The six FEN fields, those missing at the end given as the common engines
// give them: White to move, no castling rights, no en-passant square, clock
// 0, move 1.
std::vector<std::string> fen_fields(const std::string& fen) {
  static const char* const kDefaults[] = {"", "w", "-", "-", "0", "1"};
  std::vector<std::string> fields = words_of(fen);
  for (std::size_t i = fields.size(); i < 6; ++i) fields.push_back(kDefaults[i]);
  return fields;
}

// The form of FEN text: placement, side to move, castling rights, the
// en-passant square and the counters. The set-up itself reads any text
// somehow; a GUI's text that has not this form is refused.
bool fen_is_well_formed(const std::vector<std::string>& fields) {
  if (fields.size() != 6) return false;
  if (!placement_is_sound(fields[0])) return false;
  if (fields[1] != "w" && fields[1] != "b") return false;
  if (fields[2] != "-" && fields[2].find_first_not_of("KQkq") != std::string::npos) return false;
  const std::string& ep = fields[3];
  if (ep != "-" && !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6')))
    return false;
  return is_number(fields[4]) && is_number(fields[5]);
}

std::string joined(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "" : " ") + field;
  return text;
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
    const MoveEntry entry = !is_move_word(move)                ? MoveEntry::kNotAMove
                            : promotion_letter_misplaced(move) ? MoveEntry::kNotPossible
                                                               : enter_move_quietly(move.c_str());
    switch (entry) {
      case MoveEntry::kMade: continue;
      case MoveEntry::kNotAMove: *refused = "malformed move " + move; break;
      case MoveEntry::kNotPossible:
      case MoveEntry::kIllegal: *refused = "illegal move " + move; break;
    }
    return;
  }
}

// Sets the command's position up; false with the fault when its FEN text
// cannot be, and the game then stands as it did.
bool set_up(const PositionCommand& command, std::string* fault, std::string* refused) {
  const std::vector<std::string> fields = fen_fields(command.fen);
  if (command.from_start) {
    start_new_game();
  } else if (!fen_is_well_formed(fields)) {
    *fault = "bad FEN " + command.fen;
    return false;
  } else if (!set_up_game(joined(fields).c_str())) {
    *fault = "illegal position " + command.fen;
    return false;
  }
  play_moves(command.moves, refused);
  return true;
}

// FEN text of the standard start position of a fresh game counts as
// "startpos": a GUI may send either for a game from the start.
bool is_start_position(const PositionCommand& command) {
  return command.from_start || joined(fen_fields(command.fen)) == std::string(START_FEN) + " 0 1";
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

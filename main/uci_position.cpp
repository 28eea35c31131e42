#include "main/uci_position.h"

#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/move_text.h"
#include "main/game.h"
#include "main/uci_state.h"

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

// The form of FEN text: placement, side to move, castling rights and the
// en-passant square, and the counters if given. The set-up itself reads
// any text somehow; a GUI's text that has not this form is refused.
bool fen_is_well_formed(const std::string& fen) {
  const std::vector<std::string> fields = words_of(fen);
  if (fields.size() < 4 || fields.size() > 6) return false;
  if (!placement_is_sound(fields[0])) return false;
  if (fields[1] != "w" && fields[1] != "b") return false;
  if (fields[2] != "-" && fields[2].find_first_not_of("KQkq") != std::string::npos) return false;
  const std::string& ep = fields[3];
  if (ep != "-" && !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6')))
    return false;
  for (std::size_t i = 4; i < fields.size(); ++i)
    if (!is_number(fields[i])) return false;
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

// Sets the command's position up; false with the fault at the first thing
// that cannot be applied, the game then standing wherever it got to.
bool set_up(const PositionCommand& command, std::string* fault) {
  if (command.from_start) {
    start_new_game();
  } else if (!fen_is_well_formed(command.fen)) {
    *fault = "bad FEN " + command.fen;
    return false;
  } else if (!set_up_game(command.fen.c_str())) {
    *fault = "illegal position " + command.fen;
    return false;
  }
  for (std::size_t i = 0; i < command.moves.size(); ++i) {
    const std::string& move = command.moves[i];
    const MoveEntry entry = !is_move_word(move)                ? MoveEntry::kNotAMove
                            : promotion_letter_misplaced(move) ? MoveEntry::kNotPossible
                                                               : enter_move_quietly(move.c_str());
    switch (entry) {
      case MoveEntry::kMade: continue;
      case MoveEntry::kNotAMove: *fault = "malformed move " + move; break;
      case MoveEntry::kNotPossible:
      case MoveEntry::kIllegal: *fault = "illegal move " + move; break;
    }
    return false;
  }
  return true;
}

}  // namespace

bool apply_position(const std::string& arguments, std::string* fault) {
  PositionCommand command;
  if (!parse_position_command(arguments, &command, fault)) return false;
  if (!set_up(command, fault)) {
    // The position as before: the last command that applied applies again.
    PositionCommand before;
    std::string ignored;
    parse_position_command(uci.position, &before, &ignored);
    set_up(before, &ignored);
    return false;
  }
  uci.position = arguments;
  uci.from_start_position = command.from_start;
  return true;
}

}  // namespace quor

/*
 * Puts FEN texts on the engine's global board and converts between texts and engine values.
 * set_position leaves the root list at ply 0, which root_moves_text then reads, while mirrored_fen
 * works on text alone and leaves the game state untouched.
 */
#include "tests/support/position.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/move_text.h"
#include "board/movegen.h"

namespace quor::test {

// Squares count from a8 = 0 to h1 = 63: "e4" gives 4 + 8 * 4 = 36.
int square_of(const std::string& name) { return (name[0] - 'a') + 8 * ('8' - name[1]); }

void set_position(const std::string& fen) {
  // The static initialiser runs on the first call only, so later positions keep the same keys.
  static const bool keys_drawn = (draw_hash_keys(), true);
  (void)keys_drawn;
  setup_position(fen.c_str());
  game.search_ply = 0;
  generate_moves();
}

std::string root_moves_text() {
  std::string text;
  for (int i = 0; i < game.ply_first[1]; ++i) {
    if (!text.empty()) text += ' ';
    text += move_to_text(game.move_stack[i].move);
  }
  return text;
}

std::string mirrored_fen(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side = "w", castling = "-", ep = "-";
  in >> placement >> side >> castling >> ep;
  std::vector<std::string> ranks;
  std::string rank;
  // The added '/' closes the last rank, which would otherwise never be stored.
  for (char c : placement + "/") {
    if (c == '/') {
      ranks.push_back(rank);
      rank.clear();
    } else {
      rank += std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
    }
  }
  std::string out;
  for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
  std::string swapped_castling;
  for (char c : castling)
    swapped_castling += c == '-'                                      ? c
                        : std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c))
                                                                      : char(std::toupper(c));
  std::string mirrored_ep = ep;
  // Only the rank digit is reflected: '3' becomes '6', so e3 turns into e6.
  if (ep.size() == 2) mirrored_ep[1] = char('1' + '8' - ep[1]);
  return out + " " + (side == "w" ? "b" : "w") + " " + swapped_castling + " " + mirrored_ep;
}

}  // namespace quor::test

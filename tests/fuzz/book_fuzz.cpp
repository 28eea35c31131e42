// Arbitrary bytes as book.txt. The first byte chooses the game the book is
// asked about (0 to 27 half-moves of a fixed opening line, which crosses the
// 25-ply end of the book, or a set-up position with promotions and castling
// in its move list); the second seeds the random choice; the rest is the
// book. The chooser must answer "no book move" or a legal move of the root
// list, and leave the position and the list as it found them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/game_record.h"
#include "board/game_state.h"
#include "board/hash.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/tables.h"
#include "book/book.h"
#include "game/game.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A Ruy Lopez main line, 27 half-moves: one more than the book may supply.
const char* const OPENING_LINE[] = {
    "e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1",
    "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8", "h2h3", "c6a5",
    "b3c2", "c7c5", "d2d4", "d8c7", "b1d2", "c5d4", "c3d4", "a5c6", "d2b3",
};
constexpr int LINE_PLIES = sizeof OPENING_LINE / sizeof OPENING_LINE[0];

// Both sides can promote, by advance and by capture, and castle both ways.
const char* const PROMOTION_FENS[] = {
    "r3k2r/pPpppppp/8/8/8/8/PpPPPPPP/R3K2R w KQkq -",
    "r3k2r/pPpppppp/8/8/8/8/PpPPPPPP/R3K2R b KQkq -",
};

void fail(const char* what) {
  std::fprintf(stderr, "book fuzz: %s\n", what);
  std::abort();
}

// The hash keys take tens of thousands of draws; they are the same in every
// run, so they are drawn once and put back after each reset.
struct Keys {
  std::uint32_t piece_square[2][6][64];
  std::uint32_t black_to_move;
  std::uint32_t ep_square[64];
};

const Keys& hash_keys() {
  static const Keys keys = [] {
    quor::draw_hash_keys();
    Keys k;
    std::memcpy(k.piece_square, quor::game.key_piece_square, sizeof k.piece_square);
    k.black_to_move = quor::game.key_black_to_move;
    std::memcpy(k.ep_square, quor::game.key_ep_square, sizeof k.ep_square);
    return k;
  }();
  return keys;
}

void set_up_game(int choice) {
  using quor::game;
  const Keys& keys = hash_keys();
  std::memcpy(game.key_piece_square, keys.piece_square, sizeof keys.piece_square);
  game.key_black_to_move = keys.black_to_move;
  std::memcpy(game.key_ep_square, keys.ep_square, sizeof keys.ep_square);

  if (choice > LINE_PLIES) {
    quor::setup_position(PROMOTION_FENS[choice - LINE_PLIES - 1]);
    quor::regenerate_root_list();
    return;
  }
  quor::setup_position(quor::START_FEN);
  quor::regenerate_root_list();
  for (int i = 0; i < choice; ++i) {
    const int index = quor::match_move_text(OPENING_LINE[i]);
    if (index < 0 || !quor::make_move(game.move_stack[index].move)) fail("opening line is not legal");
    quor::regenerate_root_list();
  }
}

// The root list before the call, to see that the chooser left it alone.
struct Snapshot {
  std::uint32_t hash;
  int game_ply, to_move, list_end;
  std::vector<std::uint32_t> moves;

  static Snapshot take() {
    Snapshot s{quor::game.hash_key, quor::game.game_ply, quor::game.to_move, quor::game.ply_first[1], {}};
    for (int i = 0; i < s.list_end; ++i) s.moves.push_back(quor::game.move_stack[i].move.word());
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return hash == o.hash && game_ply == o.game_ply && to_move == o.to_move && list_end == o.list_end &&
           moves == o.moves;
  }
};

void check_choice(quor::Move move) {
  using quor::game;
  if (move == quor::BOOK_NO_MOVE) {
    return;
  }
  if (game.game_ply > quor::BOOK_MAX_GAME_PLY) fail("book answered past the end of the book");
  if (!quor::record_is_game_from_start()) fail("book answered in a game that did not begin at the start");
  bool in_list = false;
  for (int i = 0; i < game.ply_first[1]; ++i) in_list |= game.move_stack[i].move == move;
  if (!in_list) fail("book move is not in the root list");
  if (!quor::make_move(move)) fail("book move is not legal");
  quor::unmake_move();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quor::fuzz::init_once();
  if (size < 2) return 0;
  quor::fuzz::reset_game();
  set_up_game(data[0] % (LINE_PLIES + 1 + 2));
  std::srand(data[1]);

  std::vector<char> buffer;
  std::FILE* file = quor::fuzz::open_memory_stream(data + 2, size - 2, buffer);
  if (!file) return 0;
  quor::book_read(file);
  std::fclose(file);

  const Snapshot before = Snapshot::take();
  for (int call = 0; call < 2; ++call) {  // the second call reads the same kept book
    check_choice(quor::book_choose_move());
    if (!(Snapshot::take() == before)) fail("book changed the position or the root list");
  }
  quor::book_close();
  return 0;
}

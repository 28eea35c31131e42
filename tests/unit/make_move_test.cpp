// Making and taking back moves: castling conditions, rights, en passant,
// promotions, legality and the fifty-move count.
#include "board/make_move.h"

#include <gtest/gtest.h>

#include <string>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/move_text.h"
#include "board/side_swap.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// The same move text seen from the other side of the board.
std::string mirrored_move(std::string text) {
  text[1] = char('1' + '8' - text[1]);
  text[3] = char('1' + '8' - text[3]);
  return text;
}

bool holds(const char* square, int color, int piece) {
  const int sq = square_of(square);
  return game.sq_color[sq] == color && game.sq_piece[sq] == piece;
}

bool empty(const char* square) {
  const int sq = square_of(square);
  return game.sq_color[sq] == VACANT && game.sq_piece[sq] == VACANT;
}

// Makes the root move the text names; the position must have it in its list.
int make_root_move(const std::string& text) {
  const int index = root_index(text);
  EXPECT_GE(index, 0) << text << " is not in the list";
  return index < 0 ? 0 : make_move(game.move_stack[index].move);
}

}  // namespace

// Each castling condition, for White and (mirrored) for Black. A refusal
// leaves every field as it was; an accepted castling is taken back exactly.
TEST(MakeMove, CastlingConditions) {
  struct Case {
    const char* fen;
    const char* move;
    int made;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/R3K2R w KQ -", "e1g1", 1},   {"4k3/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 1},
      {"4k3/8/8/8/8/8/8/R3KB1R w KQ -", "e1g1", 0},   // f1 occupied
      {"4k3/8/8/8/8/8/8/R3K1NR w KQ -", "e1g1", 0},   // g1 occupied
      {"4kr2/8/8/8/8/8/8/R3K2R w KQ -", "e1g1", 0},   // f1 attacked
      {"4k1r1/8/8/8/8/8/8/R3K2R w KQ -", "e1g1", 0},  // g1 attacked
      {"4k2r/8/8/8/8/8/8/R3K2R w KQ -", "e1g1", 1},   // only the rook attacked
      {"4r1k1/8/8/8/8/8/8/R3K2R w KQ -", "e1g1", 0},  // in check
      {"4r1k1/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 0},  // in check
      {"1r2k3/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 1},  // b1 attacked but empty
      {"r3k3/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 1},   // only the rook attacked
      {"4k3/8/8/8/8/8/8/RN2K2R w KQ -", "e1c1", 0},   // b1 occupied
      {"4k3/8/8/8/8/8/8/R1B1K2R w KQ -", "e1c1", 0},  // c1 occupied
      {"4k3/8/8/8/8/8/8/R2QK2R w KQ -", "e1c1", 0},   // d1 occupied
      {"2r1k3/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 0},  // c1 attacked
      {"3rk3/8/8/8/8/8/8/R3K2R w KQ -", "e1c1", 0},   // d1 attacked
      {"4k3/8/8/8/8/8/5n2/R3K2R w KQ -", "e1c1", 0},  // d1 attacked by a knight
      {"4k3/8/8/8/8/8/4p3/R3K2R w KQ -", "e1g1", 0},  // f1 attacked by a pawn
  };
  for (const Case& c : cases)
    for (bool mirror : {false, true}) {
      const std::string fen = mirror ? mirrored_fen(c.fen) : c.fen;
      const std::string move = mirror ? mirrored_move(c.move) : c.move;
      set_position(fen);
      const PositionSnapshot before = PositionSnapshot::take();
      ASSERT_EQ(make_root_move(move), c.made) << fen << " " << move;
      if (c.made) unmake_move();
      EXPECT_TRUE(PositionSnapshot::take() == before) << fen << " " << move;
    }
}

TEST(MakeMove, CastlingMovesKingAndRook) {
  struct Case {
    const char* move;
    const char* king_to;
    const char* rook_from;
    const char* rook_to;
    int rights_after;
  };
  const Case cases[] = {
      {"e1g1", "g1", "h1", "f1", 12},
      {"e1c1", "c1", "a1", "d1", 12},
      {"e8g8", "g8", "h8", "f8", 3},
      {"e8c8", "c8", "a8", "d8", 3},
  };
  for (const Case& c : cases) {
    const bool white = c.move[1] == '1';
    set_position(white ? "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -" : "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -");
    const PositionSnapshot before = PositionSnapshot::take();
    const int side = white ? WHITE : BLACK;
    ASSERT_EQ(make_root_move(c.move), 1) << c.move;
    EXPECT_TRUE(holds(c.king_to, side, KING)) << c.move;
    EXPECT_TRUE(holds(c.rook_to, side, ROOK)) << c.move;
    EXPECT_TRUE(empty(white ? "e1" : "e8")) << c.move;
    EXPECT_TRUE(empty(c.rook_from)) << c.move;
    EXPECT_EQ(game.castle_rights, c.rights_after) << c.move;
    EXPECT_EQ(game.fifty_count, 1) << c.move;
    EXPECT_EQ(game.game_record[0].captured, VACANT) << c.move;
    EXPECT_EQ(game.hash_key, hash_of_position()) << c.move;
    unmake_move();
    EXPECT_TRUE(PositionSnapshot::take() == before) << c.move;
  }
}

// Moving a king or rook from home, or taking a rook at home, loses the
// rights that depend on it; other moves keep them all.
TEST(MakeMove, CastlingRightsLost) {
  struct Case {
    const char* fen;
    const char* move;
    int rights;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1a2", 13},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "h1h2", 14},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1d1", 12},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "h1h8", 10},  // takes the h8 rook
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1a8", 5},   // takes the a8 rook
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "a8a1", 5},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8f7", 3},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "h8h7", 11},
      {"r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq -", "b2h8", 11},  // a bishop takes the h8 rook
      {"r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq -", "b2c3", 15},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq -", "e1e2", 8},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    ASSERT_EQ(make_root_move(c.move), 1) << c.fen << " " << c.move;
    EXPECT_EQ(game.castle_rights, c.rights) << c.fen << " " << c.move;
  }
}

TEST(MakeMove, EnPassantSquareOnlyAfterADoubleAdvance) {
  set_position(START_FEN);
  ASSERT_TRUE(play("e2e4"));
  EXPECT_EQ(game.ep_square, square_of("e3"));  // no Black pawn can take it
  ASSERT_TRUE(play("d7d5"));
  EXPECT_EQ(game.ep_square, square_of("d6"));
  ASSERT_TRUE(play("g1f3"));
  EXPECT_EQ(game.ep_square, NO_SQUARE);
  ASSERT_TRUE(play("e7e6"));
  EXPECT_EQ(game.ep_square, NO_SQUARE);
  ASSERT_TRUE(play("e4d5"));
  EXPECT_EQ(game.ep_square, NO_SQUARE);
}

// e5xd6 removes the pawn on d5; the record shows no piece on the
// destination; the take-back brings the pawn back to d5 and empties d6.
TEST(MakeMove, EnPassantCaptureAndTakeBack) {
  for (bool mirror : {false, true}) {
    const std::string fen = "4k3/8/8/3pP3/8/8/8/4K3 w - d6";
    set_position(mirror ? mirrored_fen(fen) : fen);
    const PositionSnapshot before = PositionSnapshot::take();
    const int us = mirror ? BLACK : WHITE;
    ASSERT_EQ(make_root_move(mirror ? "e4d3" : "e5d6"), 1);
    EXPECT_TRUE(holds(mirror ? "d3" : "d6", us, PAWN));
    EXPECT_TRUE(empty(mirror ? "d4" : "d5"));
    EXPECT_TRUE(empty(mirror ? "e4" : "e5"));
    EXPECT_EQ(game.game_record[0].captured, VACANT);
    EXPECT_EQ(game.ep_square, NO_SQUARE);
    EXPECT_EQ(game.hash_key, hash_of_position());
    unmake_move();
    EXPECT_TRUE(holds(mirror ? "d4" : "d5", us ^ 1, PAWN));
    EXPECT_TRUE(empty(mirror ? "d3" : "d6"));
    EXPECT_TRUE(PositionSnapshot::take() == before) << mirror;
  }
}

// Promotion by advance and by capture, to each piece; the take-back puts
// the pawn back and the captured piece with the waiting side's colour.
TEST(MakeMove, PromotionAndTakeBack) {
  struct Case {
    const char* fen;
    const char* move;
    int piece;
    int captured;
  };
  const Case cases[] = {
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8n", KNIGHT, VACANT},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8b", BISHOP, VACANT},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8r", ROOK, VACANT},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8q", QUEEN, VACANT},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7a8q", QUEEN, ROOK},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7a8n", KNIGHT, ROOK},
      {"4k3/8/8/8/8/8/1p6/N3K3 b - -", "b2a1r", ROOK, KNIGHT},
      {"4k3/8/8/8/8/8/1p6/N3K3 b - -", "b2b1q", QUEEN, VACANT},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    const PositionSnapshot before = PositionSnapshot::take();
    const int us = game.to_move;
    const std::string to(c.move + 2, 2), from(c.move, 2);
    ASSERT_EQ(make_root_move(c.move), 1) << c.fen << " " << c.move;
    EXPECT_TRUE(holds(to.c_str(), us, c.piece)) << c.move;
    EXPECT_TRUE(empty(from.c_str())) << c.move;
    EXPECT_EQ(game.game_record[0].captured, c.captured) << c.move;
    EXPECT_EQ(game.fifty_count, 0) << c.move;
    unmake_move();
    EXPECT_TRUE(holds(from.c_str(), us, PAWN)) << c.move;
    if (c.captured != VACANT) {
      EXPECT_TRUE(holds(to.c_str(), us ^ 1, c.captured)) << c.move;
    }
    EXPECT_TRUE(PositionSnapshot::take() == before) << c.move;
  }
}

// Moves that leave the mover's king attacked are generated and refused,
// leaving the position, counters and hash as they were and no record.
TEST(MakeMove, MovesLeavingTheKingAttackedAreRefused) {
  struct Case {
    const char* fen;
    const char* move;
  };
  const Case cases[] = {
      {"4k3/4r3/8/8/8/8/4N3/4K3 w - -", "e2c3"},  // pinned knight
      {"4k3/4r3/8/8/8/8/4N3/4K3 w - -", "e2d4"},
      {"4k3/8/8/8/8/4r3/8/4K3 w - -", "e1e2"},    // into the rook's file
      {"4k3/8/8/8/8/8/8/3qK3 w - -", "e1f1"},     // along the queen's rank
      {"8/8/8/KPp4r/8/8/8/4k3 w - c6", "b5c6"},   // en passant opens the rank
      {"4k3/8/8/8/1b6/8/3P4/4K3 w - -", "d2d4"},  // pinned pawn
      {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3", "e4d3"},  // en passant exposes the black king
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", "a2a3"},  // in mate
      {"4k3/8/8/8/8/8/8/R7 w - -", "a1a2"},                                   // no king at all
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    const PositionSnapshot before = PositionSnapshot::take();
    EXPECT_EQ(make_root_move(c.move), 0) << c.fen << " " << c.move;
    EXPECT_TRUE(PositionSnapshot::take() == before) << c.fen << " " << c.move;
  }
}

// The fifty-move count: reset by every capture and pawn move, raised by
// every other move, castling included.
TEST(MakeMove, FiftyMoveCount) {
  struct Case {
    const char* fen;
    const char* move;
    int count_after;
  };
  const Case cases[] = {
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "a1b1", 8},
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "e1g1", 8},
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "e1f2", 8},
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "e4e5", 0},
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "e4d5", 0},
      {"r3k2r/8/8/3p4/4P3/8/8/R3K2R w KQkq -", "a1a8", 0},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", 0},
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8q", 0},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    game.fifty_count = 7;
    ASSERT_EQ(make_root_move(c.move), 1) << c.fen << " " << c.move;
    EXPECT_EQ(game.fifty_count, c.count_after) << c.fen << " " << c.move;
    EXPECT_EQ(game.game_record[0].prev_fifty, 7);
    unmake_move();
    EXPECT_EQ(game.fifty_count, 7);
  }
}

// The record written by a move holds what its take-back needs.
TEST(MakeMove, RecordOfAMove) {
  set_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  ASSERT_TRUE(play("e1e2"));
  ASSERT_TRUE(play("h8h1"));
  const std::uint32_t hash_before_capture = game.game_record[1].prev_hash;
  const UndoRecord& record = game.game_record[1];
  EXPECT_EQ(std::string(move_to_text(record.move)), "h8h1");
  EXPECT_EQ(record.captured, ROOK);
  EXPECT_EQ(record.prev_castle, 12);
  EXPECT_EQ(record.prev_ep, NO_SQUARE);
  EXPECT_EQ(record.prev_fifty, 1);
  EXPECT_EQ(game.game_ply, 2);
  EXPECT_EQ(game.castle_rights, 8);
  unmake_move();
  EXPECT_EQ(game.hash_key, hash_before_capture);
  EXPECT_EQ(game.hash_key, hash_of_position());
  EXPECT_TRUE(holds("h1", WHITE, ROOK));
  EXPECT_TRUE(holds("h8", BLACK, ROOK));
}

// A null move leaves hash_key as it was, by design; the moves made after it
// still get the hash of the position they reach, as a fresh computation
// gives it, and taking everything back restores every field. A front end's
// side swap starts a fresh game with a fresh hash, and the moves after it
// get their true hash too.
TEST(MakeMove, MovesAfterANullMoveOrASideSwapGetTheirTrueHash) {
  set_position("4k3/8/8/8/4p3/8/3P4/4K3 w - -");
  ASSERT_TRUE(play("d2d4"));  // Black could take en passant on d3
  const PositionSnapshot before = PositionSnapshot::take();
  const NullMoveUndo undo = make_null_move();
  EXPECT_EQ(game.hash_key, before.hash_key);
  game.search_ply = 0;
  ASSERT_EQ(make_root_move("d4d5"), 1);
  EXPECT_EQ(game.hash_key, hash_of_position());
  unmake_move();
  unmake_null_move(undo);
  EXPECT_TRUE(PositionSnapshot::take() == before);

  set_side_to_move(WHITE);
  EXPECT_EQ(game.hash_key, hash_of_position());
  game.search_ply = 0;
  ASSERT_TRUE(play("e1f1"));
  EXPECT_EQ(game.hash_key, hash_of_position());
  ASSERT_TRUE(play("e4e3"));
  EXPECT_EQ(game.hash_key, hash_of_position());
}

}  // namespace quor::test

// Move generation: the order of the lists, flags and ordering scores.
#include "board/movegen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/hash.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/side_swap.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

struct Entry {
  std::string text;
  int flags;
  int score;
  bool operator==(const Entry& o) const { return text == o.text && flags == o.flags && score == o.score; }
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.text << " flags " << e.flags << " score " << e.score;
}

// The entries of the list of ply p.
std::vector<Entry> list_of_ply(int p) {
  std::vector<Entry> entries;
  for (int i = game.ply_first[p]; i < game.ply_first[p + 1]; ++i) {
    const ScoredMove& m = game.move_stack[i];
    entries.push_back({move_to_text(m.move), m.move.flags, m.score});
  }
  return entries;
}

// The capture generator's list of the position, as texts.
std::string captures_text() {
  game.search_ply = 0;
  generate_captures();
  return root_moves_text();
}

const int ADVANCE = MF_PAWN_MOVE, DOUBLE = MF_PAWN_MOVE | MF_DOUBLE_PUSH;

}  // namespace

// Quiet moves score their history, so every test starts from a clear table.
class MoveGen : public testing::Test {
 protected:
  void SetUp() override { std::memset(game.history_scores, 0, sizeof game.history_scores); }
};

// Each pawn's single advance before its double one, files a to h, then the
// knights b1 and g1, then castling onto the occupied g1 and c1, which scores
// as the king taking its own knight or bishop.
TEST_F(MoveGen, StartPositionOrderFlagsAndScores) {
  std::vector<Entry> expected;
  for (char file = 'a'; file <= 'h'; ++file) {
    expected.push_back({std::string{file, '2', file, '3'}, ADVANCE, 0});
    expected.push_back({std::string{file, '2', file, '4'}, DOUBLE, 0});
  }
  for (const char* knight : {"b1a3", "b1c3", "g1f3", "g1h3"}) expected.push_back({knight, 0, 0});
  expected.push_back({"e1g1", MF_CASTLE, 2000000 + 10 - 5});
  expected.push_back({"e1c1", MF_CASTLE, 2000000 + 20 - 5});
  set_position(START_FEN);
  EXPECT_EQ(list_of_ply(0), expected);

  // Quiet moves score their history; castling here does not, as g1 and c1
  // are occupied.
  game.history_scores[62][45] = 500;  // g1-f3
  game.history_scores[52][36] = 7;    // e2-e4
  game.history_scores[60][62] = 900;  // e1-g1
  game.search_ply = 0;
  generate_moves();
  const std::vector<Entry> list = list_of_ply(0);
  ASSERT_EQ(list.size(), 22u);
  EXPECT_EQ(list[9], (Entry{"e2e4", DOUBLE, 7}));
  EXPECT_EQ(list[18], (Entry{"g1f3", 0, 500}));
  EXPECT_EQ(list[20], (Entry{"e1g1", MF_CASTLE, 2000005}));
}

TEST_F(MoveGen, StartPositionWithBlackToMove) {
  set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -");
  EXPECT_EQ(root_moves_text(),
            "b8a6 b8c6 g8f6 g8h6 a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 "
            "g7g6 g7g5 h7h6 h7h5 e8g8 e8c8");
}

// Pieces by origin square from a8; each piece's directions in table order,
// each direction outward until the edge or the first piece (taken when it
// is the enemy's); pawns take towards file a, then towards h, then advance.
TEST_F(MoveGen, DirectionOrder) {
  struct Case {
    const char* fen;
    const char* moves;
  };
  const Case cases[] = {
      {"k7/8/8/8/3Q4/8/8/7K w - -",
       "d4c5 d4b6 d4a7 d4d5 d4d6 d4d7 d4d8 d4e5 d4f6 d4g7 d4h8 d4c4 d4b4 d4a4 d4e4 d4f4 d4g4 "
       "d4h4 d4c3 d4b2 d4a1 d4d3 d4d2 d4d1 d4e3 d4f2 d4g1 h1g2 h1h2 h1g1"},
      {"k7/8/8/3p4/8/8/8/3R3K w - -", "d1d2 d1d3 d1d4 d1d5 d1c1 d1b1 d1a1 d1e1 d1f1 d1g1 h1g2 h1h2 h1g1"},
      {"k7/8/8/8/3N4/8/8/7K w - -", "d4c6 d4e6 d4b5 d4f5 d4b3 d4f3 d4c2 d4e2 h1g2 h1h2 h1g1"},
      {"k7/8/8/8/8/2p1p3/3P4/7K w - -", "d2c3 d2e3 d2d3 d2d4 h1g2 h1h2 h1g1"},
      {"k7/3p4/2P1P3/8/8/8/8/7K b - -", "a8b8 a8a7 a8b7 d7c6 d7e6 d7d6 d7d5"},
      {"k7/8/8/8/3n4/8/3P4/7K w - -", "d2d3 h1g2 h1h2 h1g1"},
      {"k7/8/8/8/8/3n4/3P4/7K w - -", "h1g2 h1h2 h1g1"},
      {"k7/8/8/8/8/8/7p/7K w - -", "h1g2 h1h2 h1g1"},  // g1 is attacked, but generated
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    EXPECT_EQ(root_moves_text(), c.moves) << c.fen;
  }
}

// Four promotions per pawn move, knight to queen, with flags 48 (49 when
// capturing) and scores 2000010 to 2000040 whatever stands on the square.
TEST_F(MoveGen, Promotions) {
  const int P = MF_PAWN_MOVE | MF_PROMOTION, PX = P | MF_CAPTURE;
  auto four = [](const std::string& move, int flags) {
    std::vector<Entry> entries;
    const char letters[] = "nbrq";
    for (int promo = 1; promo <= 4; ++promo)
      entries.push_back({move + letters[promo - 1], flags, 2000000 + 10 * promo});
    return entries;
  };
  auto concat = [](std::vector<std::vector<Entry>> parts) {
    std::vector<Entry> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<Entry> king_moves = {
      {"e1d2", 0, 0}, {"e1e2", 0, 0}, {"e1f2", 0, 0}, {"e1d1", 0, 0}, {"e1f1", 0, 0}};

  set_position("4k3/1P6/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(list_of_ply(0), concat({four("b7b8", P), king_moves}));
  game.search_ply = 0;
  generate_captures();
  EXPECT_EQ(list_of_ply(0), four("b7b8", P));

  set_position("r1q1k3/1P6/8/8/8/8/8/4K3 w - -");
  const std::vector<Entry> promotions = concat({four("b7a8", PX), four("b7c8", PX), four("b7b8", P)});
  EXPECT_EQ(list_of_ply(0), concat({promotions, king_moves}));
  game.search_ply = 0;
  generate_captures();
  EXPECT_EQ(list_of_ply(0), promotions);

  set_position("4k3/8/8/8/8/8/1p6/R1N1K3 b - -");
  const std::vector<Entry> black_king = {
      {"e8d8", 0, 0}, {"e8f8", 0, 0}, {"e8d7", 0, 0}, {"e8e7", 0, 0}, {"e8f7", 0, 0}};
  EXPECT_EQ(list_of_ply(0), concat({black_king, four("b2a1", PX), four("b2c1", PX), four("b2b1", P)}));
}

// En passant comes last, from the pawn on the file-a side first, flags 21,
// scored by history: its destination is empty.
TEST_F(MoveGen, EnPassant) {
  const int EP = MF_PAWN_MOVE | MF_EN_PASSANT | MF_CAPTURE;
  set_position("4k3/8/8/2PpP3/8/8/8/4K3 w - d6");
  game.history_scores[26][19] = 11;
  game.history_scores[28][19] = 22;
  game.search_ply = 0;
  generate_moves();
  EXPECT_EQ(list_of_ply(0), (std::vector<Entry>{{"c5c6", ADVANCE, 0},
                                                {"e5e6", ADVANCE, 0},
                                                {"e1d2", 0, 0},
                                                {"e1e2", 0, 0},
                                                {"e1f2", 0, 0},
                                                {"e1d1", 0, 0},
                                                {"e1f1", 0, 0},
                                                {"c5d6", EP, 11},
                                                {"e5d6", EP, 22}}));
  generate_captures();
  EXPECT_EQ(list_of_ply(0), (std::vector<Entry>{{"c5d6", EP, 11}, {"e5d6", EP, 22}}));

  set_position("4k3/8/8/8/2pPp3/8/8/4K3 b - d3");
  EXPECT_EQ(root_moves_text(), "e8d8 e8f8 e8d7 e8e7 e8f7 c4c3 e4e3 c4d3 e4d3");
  EXPECT_EQ(captures_text(), "c4d3 e4d3");
}

// En passant needs the square passed over empty, on the capture rank of the
// side to move, with the enemy pawn in front of it.
TEST_F(MoveGen, NoEnPassantWithoutThePawnThatJustAdvanced) {
  auto has_en_passant = [] {
    for (int i = 0; i < game.ply_first[1]; ++i)
      if (game.move_stack[i].move.flags & MF_EN_PASSANT) return true;
    return false;
  };
  // 1. e4, then White to move again through a front end's side swap, which
  // starts a fresh game from the placement: no en-passant square is left.
  set_position(START_FEN);
  ASSERT_TRUE(play("e2e4"));
  set_side_to_move(WHITE);
  game.search_ply = 0;
  generate_moves();
  EXPECT_EQ(game.ep_square, NO_SQUARE);
  EXPECT_FALSE(has_en_passant());
  EXPECT_EQ(match_move_text("d2e3"), NO_MOVE_INDEX);
  EXPECT_EQ(match_move_text("f2e3"), NO_MOVE_INDEX);

  set_position(START_FEN);
  ASSERT_TRUE(play_moves("e2e4 e7e5"));
  set_side_to_move(BLACK);
  game.search_ply = 0;
  generate_moves();
  EXPECT_EQ(game.ep_square, NO_SQUARE);
  EXPECT_FALSE(has_en_passant());

  // A square off the capture rank, set directly: e3 with White to move,
  // although a Black pawn stands on e2 and White pawns beside it.
  set_position("4k3/8/8/8/8/8/3PpP2/4K3 w - -");
  game.ep_square = 44;
  compute_hash();  // the hash covers the en-passant square
  game.search_ply = 0;
  generate_moves();
  EXPECT_FALSE(has_en_passant());

  for (bool mirror : {false, true}) {
    auto setup = [mirror](const std::string& fen) { set_position(mirror ? mirrored_fen(fen) : fen); };
    // Set-up drops these squares (no double step could have given them),
    // and no capture en passant is generated.
    setup("4k3/8/8/4P3/8/8/8/4K3 w - d6");  // no pawn on d5
    EXPECT_EQ(game.ep_square, NO_SQUARE);
    EXPECT_FALSE(has_en_passant()) << mirror;

    setup("4k3/8/8/3PP3/8/8/8/4K3 w - d6");  // the pawn on d5 is White's
    EXPECT_FALSE(has_en_passant()) << mirror;

    setup("4k3/8/3n4/3pP3/8/8/8/4K3 w - d6");  // d6 is occupied: a plain capture
    EXPECT_FALSE(has_en_passant()) << mirror;
    const int index = match_move_text(mirror ? "e4d3" : "e5d6");
    ASSERT_GE(index, 0);
    EXPECT_EQ(game.move_stack[index].move.flags, MF_PAWN_MOVE | MF_CAPTURE);
    EXPECT_EQ(game.move_stack[index].score, 2000000 + 10 * KNIGHT - PAWN);
  }
}

// The capture generator yields exactly the captures, promotions and
// en-passant captures of the full list, in the same order with the same
// scores: no quiet move, no castling, no double advance. Generating at
// ply 1 leaves the list of ply 0 as it was.
TEST_F(MoveGen, CapturesAreTheCapturesAndPromotionsOfTheFullList) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "rnbqkb1r/ppppp1pp/7n/4Pp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
      "4k3/1P6/2P5/3P4/4p3/5p2/6p1/4K3 w - -",
  };
  for (const char* fen : fens)
    for (const std::string& position : {std::string(fen), mirrored_fen(fen)}) {
      set_position(position);
      const std::vector<Entry> full = list_of_ply(0);
      std::vector<Entry> expected;
      for (const Entry& e : full)
        if (e.flags & (MF_CAPTURE | MF_PROMOTION)) expected.push_back(e);
      ASSERT_FALSE(expected.empty()) << position;
      game.search_ply = 1;
      generate_captures();
      EXPECT_EQ(list_of_ply(1), expected) << position;
      EXPECT_EQ(list_of_ply(0), full) << position;
    }
}

// Deeper plies append after the lists above them and leave those alone.
TEST_F(MoveGen, GeneratingAtAPlyLeavesTheListsNearerTheRoot) {
  set_position("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const std::vector<Entry> root = list_of_ply(0);
  const int root_end = game.ply_first[1];
  const int first = match_move_text("e2a6");
  ASSERT_GE(first, 0);
  ASSERT_TRUE(make_move(game.move_stack[first].move));
  generate_moves();
  const std::vector<Entry> ply1 = list_of_ply(1);
  const int ply1_end = game.ply_first[2];
  EXPECT_EQ(game.ply_first[1], root_end);
  int reply = -1;
  for (int i = game.ply_first[1]; i < ply1_end; ++i)
    if (std::string(move_to_text(game.move_stack[i].move)) == "b4c3") reply = i;
  ASSERT_GE(reply, 0);
  ASSERT_TRUE(make_move(game.move_stack[reply].move));
  generate_moves();
  generate_captures();
  EXPECT_EQ(game.ply_first[2], ply1_end);
  EXPECT_EQ(list_of_ply(0), root);
  EXPECT_EQ(list_of_ply(1), ply1);
}

// Castling moves follow from castle_rights alone; make_move decides the rest.
TEST_F(MoveGen, CastlingIsGeneratedByTheRightsAlone) {
  set_position("4k3/8/8/8/8/8/8/4KBNR w K -");
  EXPECT_EQ(root_moves_text(),
            "e1d2 e1e2 e1f2 e1d1 f1e2 f1d3 f1c4 f1b5 f1a6 f1g2 f1h3 "
            "g1f3 g1h3 g1e2 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 e1g1");
  const int index = match_move_text("e1g1");
  ASSERT_GE(index, 0);
  EXPECT_EQ(game.move_stack[index].move.flags, MF_CASTLE);
  EXPECT_EQ(game.move_stack[index].score, 2000000 + 10 * KNIGHT - KING);

  struct Case {
    const char* fen;
    int rights;
    const char* castling;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - -", 15, "e1g1 e1c1"},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 12, ""},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 2, "e1c1"},
      {"4k3/8/8/8/8/8/8/4K3 b - -", 15, "e8g8 e8c8"},
      {"4k3/8/8/8/8/8/8/4K3 b - -", 4, "e8g8"},
      {"k7/8/8/8/8/8/8/K7 w - -", 3, "e1g1 e1c1"},  // not even a king on e1
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    game.castle_rights = c.rights;
    game.search_ply = 0;
    generate_moves();
    std::string castling;
    for (int i = 0; i < game.ply_first[1]; ++i)
      if (game.move_stack[i].move.flags & MF_CASTLE)
        castling += (castling.empty() ? "" : " ") + std::string(move_to_text(game.move_stack[i].move));
    EXPECT_EQ(castling, c.castling) << c.fen << " rights " << c.rights;
  }
}

// Pawns on their own last rank, which only set-up text can put there, have
// no moves.
TEST_F(MoveGen, PawnOnItsOwnLastRankHasNoMoves) {
  set_position("P3k3/8/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(root_moves_text(), "e1d2 e1e2 e1f2 e1d1 e1f1");
  EXPECT_EQ(captures_text(), "");
  set_position("1n2k3/P7/8/8/8/8/8/4K2p b - -");
  EXPECT_EQ(root_moves_text(), "b8d7 b8a6 b8c6 e8d8 e8f8 e8d7 e8e7 e8f7");
  EXPECT_EQ(captures_text(), "");
}

// A freak position from set-up text: a ring of queens has more moves than
// 1/32 of the move stack, so lists of it at every ply of a line would not
// fit. The lists stop at the end of the stack and nothing beyond it is
// written.
TEST_F(MoveGen, MoveStackNeverOverflows) {
  set_position("kQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQK w - -");
  const int per_list = game.ply_first[1];
  ASSERT_GT(per_list * (MAX_SEARCH_PLY - 1), MOVE_STACK_SIZE);
  for (int ply = 0; ply < MAX_SEARCH_PLY - 1; ++ply) {
    game.search_ply = ply;
    generate_moves();
    EXPECT_LE(game.ply_first[ply + 1], MOVE_STACK_SIZE);
    EXPECT_GE(game.ply_first[ply + 1], game.ply_first[ply]);
  }
  EXPECT_EQ(game.ply_first[0], 0);
  EXPECT_EQ(game.ply_first[MAX_SEARCH_PLY - 1], MOVE_STACK_SIZE);
  for (int from = 0; from < 64; ++from)
    for (int to = 0; to < 64; ++to) ASSERT_EQ(game.history_scores[from][to], 0);
  EXPECT_EQ(game.move_stack[MOVE_STACK_SIZE - 1].move, game.move_stack[MOVE_STACK_SIZE - 1 - per_list].move);
}

}  // namespace quor::test

// Reading FEN text, writing it back and the board diagram.
#include "board/fen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/debug_check.h"
#include "board/game_state.h"
#include "board/legality.h"
#include "board/make_move.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

// Text read, then written back by print_fen. Missing counters are a game's
// start: clock 0, move 1.
TEST(Fen, ReadAndWrittenBack) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {START_FEN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 12 40",
       "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 12 40\n"},
      // One counter given, and counters out of range.
      {"4k3/8/8/8/8/8/8/4K3 b - - 99", "4k3/8/8/8/8/8/8/4K3 b - - 99 1\n"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 3 0", "4k3/8/8/8/8/8/8/4K3 w - - 3 1\n"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 123456789012 123456789012", "4k3/8/8/8/8/8/8/4K3 w - - 9999 999999\n"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b qkQK -", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1\n"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w qqK -", "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1\n"},
      {"4k3/8/8/8/8/8/8/4K3 b - -", "4k3/8/8/8/8/8/8/4K3 b - - 0 1\n"},
      // The text may end after any field; what is missing is White to move,
      // no castling, no en-passant square.
      {"4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n"},
      {"4k3/8/8/8/8/8/8/4K3 b", "4k3/8/8/8/8/8/8/4K3 b - - 0 1\n"},
      // Any run of blanks of any kind separates two fields.
      {"r3k2r/8/8/8/8/8/8/R3K2R w  KQkq e3", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\n"},
      {"\t4k3/8/8/8/8/8/8/4K3\r\nb\v-  -\f7 30 \n", "4k3/8/8/8/8/8/8/4K3 b - - 7 30\n"},
  };
  for (const Case& c : cases) {
    set_position(c.text);
    EXPECT_EQ(fen_text(), c.written) << c.text;
    EXPECT_TRUE(position_is_consistent()) << c.text;
  }
}

// A castling right whose king or rook is not on its home square (of its own
// colour) is dropped at set-up.
TEST(Fen, CastlingRightsWithoutKingOrRookAtHomeAreDropped) {
  struct Case {
    const char* text;
    int rights;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", 15}, {"4k3/8/8/8/8/8/8/4K2R w KQkq -", 1},
      {"4k3/8/8/8/8/8/8/R3K3 w KQkq -", 2},     {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq -", 12},
      {"r3k2r/8/8/8/8/8/8/RK5R w KQkq -", 12},  {"r2k3r/8/8/8/8/8/8/R3K2R b KQkq -", 3},
      {"r3k3/8/8/8/8/8/8/R3K2R b KQkq -", 11},  {"4k2r/8/8/8/8/8/8/R3K2R b KQkq -", 7},
      {"r3k2R/8/8/8/8/8/8/4K3 b kq -", 8},    // the rook on h8 is White's
      {"r3k2r/8/8/8/8/8/8/r3K2R w KQ -", 1},  // the rook on a1 is Black's
      {"r3K2r/8/8/8/8/8/8/R3k2R w KQkq -", 0},  {"r3k2r/8/8/8/8/8/8/R3K2N w KQkq -", 14},
  };
  for (const Case& c : cases) {
    set_position(c.text);
    EXPECT_EQ(game.castle_rights, c.rights) << c.text;
  }
}

// The en-passant field: a square on rank 3 or 6. Only a square on the rank
// an en-passant capture of the side to move lands on is kept (on a board
// where every such square could come from a double step).
TEST(Fen, EnPassantField) {
  struct Case {
    const char* side_and_field;
    int ep_square;
  };
  const Case cases[] = {
      {"b - e3", 44},        {"w - d6", 19},          {"w - a6", 16},
      {"b - h3", 47},        {"w KQkq -", NO_SQUARE}, {"w - e3", NO_SQUARE},  // rank 3 with White to move
      {"b - d6", NO_SQUARE},                                                  // rank 6 with Black to move
  };
  for (const Case& c : cases) {
    const std::string text = std::string("4k3/8/8/pppppppp/PPPPPPPP/8/8/4K3 ") + c.side_and_field;
    set_position(text);
    EXPECT_EQ(game.ep_square, c.ep_square) << text;
  }
  set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
  EXPECT_EQ(fen_text(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1\n");
  set_position("4k3/8/8/8/4Pp2/8/8/4K3 b - e3");
  EXPECT_EQ(fen_text(), "4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1\n");
}

// An en-passant square says the last move was a pawn's double step over
// it: the pawn stands just beyond it, and it and the square the pawn left
// are empty. A square no such move could have given is dropped.
TEST(Fen, EnPassantSquareNeedsTheDoubleStep) {
  const struct {
    const char* fen;
    int ep_square;
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 19},           // 1... d7d5: kept
      {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3", 44},           // 1. e2e4: kept
      {"4k3/8/8/8/8/8/8/4K3 w - d6", NO_SQUARE},       // no pawn at all
      {"4k3/8/8/4P3/8/8/8/4K3 w - d6", NO_SQUARE},     // no pawn on d5
      {"4k3/8/8/3PP3/8/8/8/4K3 w - d6", NO_SQUARE},    // the pawn on d5 is White's
      {"4k3/8/8/3nP3/8/8/8/4K3 w - d6", NO_SQUARE},    // a knight on d5
      {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6", NO_SQUARE},  // d6 occupied
      {"4k3/3n4/8/3pP3/8/8/8/4K3 w - d6", NO_SQUARE},  // d7 occupied: the pawn came from elsewhere
      {"4k3/8/8/8/4Pp2/8/4N3/4K3 b - e3", NO_SQUARE},  // e2 occupied
      {"4k3/8/8/8/4pP2/8/8/4K3 b - e3", NO_SQUARE},    // the pawn on e4 is Black's
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    EXPECT_EQ(game.ep_square, c.ep_square) << c.fen;
  }
}

TEST(Fen, SetupStartsAFreshGame) {
  set_position(START_FEN);
  ASSERT_TRUE(play_moves("e2e4 e7e5 g1f3"));
  game.search_ply = 5;
  game.ply_first[0] = 17;
  setup_position("4k3/8/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(game.search_ply, 0);
  EXPECT_EQ(game.fifty_count, 0);
  EXPECT_EQ(game.ply_first[0], 0);
  EXPECT_TRUE(position_is_consistent());  // among other things, the hash is fresh
}

// Set-up text can describe boards that no game reaches; those are refused.
// A refused text leaves the game exactly as it was, its record included,
// so that a take-back still works after it.
TEST(Fen, ImpossiblePositionsAreRefused) {
  const struct {
    const char* text;
    bool possible;
  } cases[] = {
      {START_FEN, true},
      {"4k3/4Q3/8/8/8/8/8/4K3 b - -", true},  // in check, and to move
      {"8/8/8/3k1K2/8/8/8/8 w - -", true},
      {"7k/6N1/8/8/8/8/QQRRBBN1/QQQQQQQK w - -", true},  // any number of queens
      // The side not to move in check: its king could be taken.
      {"4k3/4Q3/8/8/8/8/8/4K3 w", false},
      {"8/8/8/3kK3/8/8/8/8 w", false},  // kings side by side
      {"4k3/8/8/8/8/8/8/4K2r b - -", false},
      {"4k3/3P4/8/8/8/8/8/7K w - -", false},   // by a pawn
      {"4k3/8/3N4/8/8/8/8/7K w - -", false},   // by a knight
      {"4k3/4p3/8/8/8/8/8/4R2K w - -", true},  // a rook's line blocked
      {"7k/8/8/8/3B4/8/8/K7 w - -", false},    // a bishop's diagonal open
      // Pawns on the first or last rank, of either colour.
      {"4k3/8/8/8/8/8/8/P3K3 w - -", false},
      {"p3k3/8/8/8/8/8/8/4K3 b - -", false},
      {"P3k3/8/8/8/8/8/8/4K3 w - -", false},
      {"4k3/8/8/8/8/8/8/p3K3 b - -", false},
      // Other than one king of each colour.
      {"8/8/8/8/8/8/8/4K3 w - -", false},
      {"4k3/8/8/8/8/8/8/8 b - -", false},
      {"4k3/8/8/8/8/8/8/3KK3 w - -", false},
      {"3kk3/8/8/8/8/8/8/4K3 w - -", false},
      {"", false},
  };
  for (const auto& c : cases) {
    set_position(START_FEN);
    ASSERT_TRUE(play_moves("e2e4 e7e5"));
    const PositionSnapshot before = PositionSnapshot::take();
    EXPECT_EQ(setup_position_if_possible(c.text), c.possible) << c.text;
    if (c.possible) {
      EXPECT_EQ(game.game_ply, 0) << c.text;
      continue;
    }
    EXPECT_TRUE(PositionSnapshot::take() == before) << c.text;
    ASSERT_TRUE(play_moves("g1f3")) << c.text;  // the game goes on from where it was
    unmake_move();
    unmake_move();
    unmake_move();
    EXPECT_EQ(fen_text(), std::string(START_FEN) + " 0 1\n") << c.text;
  }
}

// The fifty-move count and the move number go on from the set-up's: Black's
// move 30 is followed by White's move 31, and a pawn move resets the clock.
// FEN's form, with the fields missing at the end given White to move, no
// castling or en-passant, clock 0, move 1: such text reads as the whole
// text does. The form says nothing of the chess: a board without kings has
// it. Text without the form is refused with the reason, and the position
// given is left as it was.
TEST(Fen, WellFormedTextAndItsMissingFields) {
  const struct {
    const char* text;
    const char* completed;  // nullptr: not of FEN's form
    const char* fault;      // what the refusal says, when refused
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"  4k3/8/8/8/8/8/8/4K3\tb  Kq ", "4k3/8/8/8/8/8/8/4K3 b Kq - 0 1", ""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", ""},
      {"8/8/8/8/8/8/8/8 w - - 12 40", "8/8/8/8/8/8/8/8 w - - 12 40", ""},
      {"", nullptr, "the board must be eight ranks of eight squares"},
      {"4k3/8/8/8/8/8/8", nullptr, "the board must be"},       // seven ranks
      {"4k3/8/8/8/8/8/8/8/8", nullptr, "the board must be"},   // nine
      {"4k3/8/8/8/8/8/8/4K2", nullptr, "the board must be"},   // a rank of seven squares
      {"4k3/8/8/8/8/8/8/4K3p", nullptr, "the board must be"},  // a rank of nine
      {"4k3/8/8/8/8/8/8/44K", nullptr, "the board must be"},   // nine by digits
      {"4k3/8/8/8/8/8/8/4X3", nullptr, "the board must be"},   // no such piece
      {"4k3/8/8/8/8/8/8/4K3 W", nullptr, "the side to move must be w or b, not W"},  // in capitals
      {"4k3/8/8/8/8/8/8/4K3 w KX", nullptr, "castling must be - or letters of KQkq, not KX"},
      {"4k3/8/8/8/8/8/8/4K3 w K- -", nullptr, "castling must be - or letters of KQkq, not K-"},
      {"4k3/8/8/8/8/8/8/4K3 w - e5", nullptr,
       "the en-passant square must be - or a square on rank 3 or 6, not e5"},
      {"4k3/8/8/8/8/8/8/4K3 w - i3", nullptr,
       "the en-passant square must be - or a square on rank 3 or 6, not i3"},
      {"4k3/8/8/8/8/8/8/4K3 w - - -1", nullptr, "the half-move clock must be a whole number, not -1"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 x", nullptr, "the move number must be a whole number, not x"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 2", nullptr, "FEN text has six fields, not 7"},
  };
  for (const auto& c : cases) {
    ParsedPosition read = {};
    read.to_move = -7;  // a mark: a refusal leaves it
    std::string fault = "untouched";
    EXPECT_EQ(read_fen(c.text, &read, &fault), c.completed != nullptr) << c.text;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.text << ": " << fault;
    if (!c.completed) {
      EXPECT_EQ(read.to_move, -7) << c.text;
      continue;
    }
    EXPECT_EQ(fault, "") << c.text;
    ParsedPosition whole;
    ASSERT_TRUE(read_fen(c.completed, &whole, nullptr)) << c.completed;
    EXPECT_EQ(std::memcmp(&read, &whole, sizeof read), 0) << c.text;
  }
}

// The program's own FEN text (the start position, a test's) is trusted:
// text that is no FEN text is a fault of the program, which stops.
TEST(FenDeathTest, ProgramsOwnTextWithoutTheFormStopsTheProgram) {
  EXPECT_DEATH(setup_position("4k3/8/8/8/8/8/8/4K3 x"),
               "no FEN text: the side to move must be w or b, not x");
}

TEST(Fen, CountersWrittenGoOnFromTheSetup) {
  set_position("4k3/8/8/8/8/8/P7/R3K3 b Q - 7 30");
  ASSERT_TRUE(play("e8d7"));
  EXPECT_EQ(fen_text(), "8/3k4/8/8/8/8/P7/R3K3 w Q - 8 31\n");
  ASSERT_TRUE(play("a2a3"));
  EXPECT_EQ(fen_text(), "8/3k4/8/8/8/P7/8/R3K3 b Q - 0 31\n");
  ASSERT_TRUE(play_moves("d7c6 a1a2"));
  EXPECT_EQ(fen_text(), "8/8/2k5/8/8/P7/R7/4K3 b - - 2 32\n");
  unmake_move();
  unmake_move();
  unmake_move();
  unmake_move();
  EXPECT_EQ(fen_text(), "4k3/8/8/8/8/8/P7/R3K3 b Q - 7 30\n");
  // Without counters the game starts at move 1.
  set_position("4k3/8/8/8/8/8/8/R3K3 b Q -");
  ASSERT_TRUE(play_moves("e8d7 a1a5"));
  EXPECT_EQ(fen_text(), "8/3k4/8/R7/8/8/8/4K3 b - - 2 2\n");
}

// A fifty-move count of 100 or more is written with all its digits.
TEST(Fen, LargeFiftyMoveCountIsWrittenInFull) {
  set_position("4k3/8/8/8/8/8/8/4K3 w - -");
  for (int count : {9, 10, 99, 100, 123}) {
    game.fifty_count = count;
    EXPECT_EQ(fen_text(), "4k3/8/8/8/8/8/8/4K3 w - - " + std::to_string(count) + " 1\n");
  }
}

TEST(Fen, BoardDiagramOfTheStartPosition) {
  set_position(START_FEN);
  EXPECT_EQ(board_text(),
            "\n"
            "8  r n b q k b n r\n"
            "7  p p p p p p p p\n"
            "6  . . . . . . . .\n"
            "5  . . . . . . . .\n"
            "4  . . . . . . . .\n"
            "3  . . . . . . . .\n"
            "2  P P P P P P P P\n"
            "1  R N B Q K B N R\n"
            "\n"
            "   a b c d e f g h\n"
            "\n");
}

TEST(Fen, BoardDiagramShowsEachSquareInPlace) {
  set_position("8/1k6/8/3pP3/8/8/6K1/7q b - -");
  EXPECT_EQ(board_text(),
            "\n"
            "8  . . . . . . . .\n"
            "7  . k . . . . . .\n"
            "6  . . . . . . . .\n"
            "5  . . . p P . . .\n"
            "4  . . . . . . . .\n"
            "3  . . . . . . . .\n"
            "2  . . . . . . K .\n"
            "1  . . . . . . . q\n"
            "\n"
            "   a b c d e f g h\n"
            "\n");
}

}  // namespace quor::test

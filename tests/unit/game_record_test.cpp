// The game record of a long game: when it fills, its oldest records go, and
// the game goes on with the rest.
#include "board/game_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/fen.h"
#include "board/game_state.h"
#include "board/make_move.h"
#include "board/repetition.h"
#include "board/tables.h"
#include "tests/support/board_helpers.h"
#include "tests/support/position.h"

namespace quor::test {

namespace {

// The kings step aside and back: every fourth half-move the position of
// the set-up returns, and nothing is ever captured.
constexpr char KINGS[] = "4k3/8/8/8/8/8/8/4K3 w - -";
constexpr const char* SHUFFLE[] = {"e1d1", "e8d8", "d1e1", "d8e8"};

// Plays the next half-move of the shuffle as a game move, with the slide
// the game makes after it.
void play_shuffle_move(int ply) {
  ASSERT_TRUE(play(SHUFFLE[ply % 4]));
  forget_oldest_records();
}

}  // namespace

// Below the mark nothing moves; the move that fills the record to 300
// forgets the first 100 records. The rest are the last 200 as they were, the
// position and its counters stay (the fifty-move count too: 300 half-moves
// without a capture), and "fen" goes on counting the moves of the whole game.
// Repetitions are counted among the kept records only: the set-up position
// stood at every fourth half-move, 75 times before this one, 50 of them
// within the kept records. A take-back goes as far as the oldest record
// kept, back to the position of half-move 100; a new set-up starts again.
TEST(GameRecord, TheOldestRecordsGoWhenTheRecordFills) {
  set_position(KINGS);
  std::string fen_at_100;
  for (int ply = 0; ply < 299; ++ply) {
    if (ply == 100) fen_at_100 = fen_text();
    play_shuffle_move(ply);
  }
  EXPECT_EQ(game.game_ply, 299);
  EXPECT_EQ(game.forgotten_plies, 0);
  static UndoRecord before[GAME_RECORD_SIZE];
  std::memcpy(before, game.game_record, sizeof before);
  const PositionSnapshot position_before = PositionSnapshot::take();

  play_shuffle_move(299);
  EXPECT_EQ(game.game_ply, 200);
  EXPECT_EQ(game.forgotten_plies, 100);
  EXPECT_EQ(game.fifty_count, 300);
  EXPECT_EQ(std::memcmp(game.game_record, before + 100, 199 * sizeof(UndoRecord)), 0);
  EXPECT_EQ(game.game_record[199].prev_hash, position_before.hash_key);
  EXPECT_EQ(fen_text(), "4k3/8/8/8/8/8/8/4K3 w - - 300 151\n");
  EXPECT_EQ(count_rule_repetitions(1000), 50);
  EXPECT_EQ(count_repetitions(1000), 50);

  for (int i = 0; i < 200; ++i) unmake_move();
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(fen_text(), fen_at_100);
  EXPECT_EQ(fen_at_100, "4k3/8/8/8/8/8/8/4K3 w - - 100 51\n");

  setup_position(KINGS);
  EXPECT_EQ(game.forgotten_plies, 0);
  EXPECT_EQ(fen_text(), "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
}

}  // namespace quor::test

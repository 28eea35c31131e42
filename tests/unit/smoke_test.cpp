/*
 * Checks that move generation counts 8902 leaves three plies from the start position, and that the
 * program prints its startup text and exits with 0 on "quit".
 */
#include <gtest/gtest.h>

#include "board/game_state.h"
#include "board/tables.h"
#include "tests/support/perft.h"
#include "tests/support/position.h"
#include "tests/support/run_program.h"

namespace quor::test {

TEST(Smoke, StartPositionPerft) {
  set_position(START_FEN);
  EXPECT_EQ(perft(3, true), 8902u);
}

TEST(Smoke, ProgramStartsAndQuits) {
  const ProgramRun run = run_quor("quit\n");
  EXPECT_EQ(run.output, startup_text(false));
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace quor::test

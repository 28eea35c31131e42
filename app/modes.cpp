/*
 * Runs the console and then whichever protocol loop it hands over to, or the benchmark alone; both
 * paths close the book and flush stdout before returning 0.
 */
#include "app/modes.h"

#include <cstdio>

#include "board/hash.h"
#include "book/book.h"
#include "console/console.h"
#include "console/thinking_table.h"
#include "game/bench.h"
#include "game/handover.h"
#include "uci/uci.h"
#include "xboard/xboard.h"

namespace quor {

int run_program() {
  Handover next = console_loop();
  if (next == Handover::TO_XBOARD) next = xboard_loop();
  // Tested after the XBoard loop, whose own result may also be TO_UCI.
  if (next == Handover::TO_UCI) uci_loop();
  book_close();
  std::fflush(stdout);
  return 0;
}

int run_benchmark_program() {
  draw_hash_keys();
  run_benchmark(console_table_report());
  book_close();
  std::fflush(stdout);
  return 0;
}

}  // namespace quor

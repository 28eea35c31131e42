/*
 * Turns what the search reports into UCI "info" lines on standard output. The search gets
 * print_uci_line through the SearchReport table that uci_info_report returns, while
 * print_uci_progress is a plain function to be called between those lines. Both flush after
 * writing, since output to a pipe is usually buffered and a GUI would otherwise see it late.
 */
#include "uci/uci_info.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "board/move_text.h"
#include "game/score_units.h"
#include "search/search.h"

namespace quor {

void uci_score_text(int score, char* text, int size) {
  if (is_mate_score(score))
    std::snprintf(text, size, "mate %d", mate_in_moves(score));
  else
    std::snprintf(text, size, "cp %d", score_in_centipawns(score));
}

void print_uci_progress(std::int64_t nodes, int ms) {
  // A time of 0 ms counts as 1, so the division is defined: 5000 nodes in 20 ms give 250000 nodes
  // per second, and in 0 ms 5000000.
  std::printf("info nodes %" PRId64 " nps %" PRId64 " time %d\n", nodes, nodes * 1000 / (ms > 0 ? ms : 1),
              ms);
  std::fflush(stdout);
}

namespace {

void print_uci_line(const ReportedLine& reported) {
  const int ms = reported.elapsed_ms;
  const std::int64_t nps = reported.nodes * 1000 / (ms > 0 ? ms : 1);
  char score_text[32];
  uci_score_text(reported.score, score_text, sizeof score_text);
  char multipv_text[24] = "";
  if (reported.multipv > 0) std::snprintf(multipv_text, sizeof multipv_text, " multipv %d", reported.multipv);

  // Room for the numbers and a line of MAX_SEARCH_PLY moves of 5 characters
  // and a blank each.
  char line[128 + MAX_SEARCH_PLY * 6];
  int length_so_far =
      std::snprintf(line, sizeof line, "info depth %d%s score %s nodes %" PRId64 " nps %" PRId64 " time %d",
                    reported.depth, multipv_text, score_text, reported.nodes, nps, ms);
  if (reported.length > 0)
    length_so_far += std::snprintf(line + length_so_far, sizeof line - length_so_far, " pv");
  // snprintf returns the length the text needed even when it was cut, so length_so_far can pass
  // the buffer's end. The test stops the loop there, before the unsigned room left would wrap
  // round to a huge size.
  for (int j = 0; j < reported.length && length_so_far < int(sizeof line); ++j)
    length_so_far += std::snprintf(line + length_so_far, sizeof line - length_so_far, " %s",
                                   move_to_text(reported.moves[j]));
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Every line of the search, the interrupted, the unsearched and the played
// one too.
constexpr SearchReport INFO_PATTERN{nullptr,        print_uci_line, print_uci_line,
                                    print_uci_line, print_uci_line, true};

}  // namespace

const SearchReport& uci_info_report() { return INFO_PATTERN; }

}  // namespace quor

#include "search/level.h"

#include <chrono>
#include <cmath>

#include "search/level_table.h"

namespace quor {

namespace {

struct Rung {
  std::int64_t node_budget;
  int lines;
  int temperature;
  int max_loss;
};

// The ladder. The node budget grows by about 1.47 a rung, from what a
// beginner looks at (the clock is polled every 1024 nodes, so no search stops
// sooner) to about half of what full strength spends a move at 10 s + 0.1 s.
// Weak rungs weigh many lines loosely (a pawn worse still has half the weight
// of the best at rung 0); strong rungs weigh few lines sharply.
constexpr Rung LADDER[LEVEL_TOP + 1] = {
    //  nodes  lines  temperature  max loss
    {1024, 6, 150, 450},   // 0
    {1500, 6, 130, 400},   // 1
    {2200, 6, 115, 360},   // 2
    {3200, 6, 100, 320},   // 3
    {4700, 6, 90, 290},    // 4
    {7000, 5, 80, 260},    // 5
    {10000, 5, 70, 230},   // 6
    {15000, 5, 62, 200},   // 7
    {22000, 5, 55, 180},   // 8
    {32000, 5, 48, 160},   // 9
    {47000, 4, 42, 140},   // 10
    {70000, 4, 36, 120},   // 11
    {100000, 4, 31, 100},  // 12
    {150000, 4, 26, 90},   // 13
    {220000, 3, 22, 75},   // 14
    {320000, 3, 18, 60},   // 15
    {470000, 3, 14, 50},   // 16
    {700000, 3, 10, 40},   // 17
    {1000000, 2, 7, 30},   // 18
    {1500000, 2, 4, 20},   // 19
    {2200000, 1, 0, 0},    // 20: full strength; these figures only end the interpolation from 19
};

constexpr int TABLE_ROWS = int(sizeof LEVEL_TABLE / sizeof LEVEL_TABLE[0]);

constexpr bool table_is_well_formed() {
  if (TABLE_ROWS != LEVEL_TOP + 1) return false;
  for (int i = 0; i < TABLE_ROWS; ++i) {
    if (LEVEL_TABLE[i].rung != i || LEVEL_TABLE[i].error_elo < 0) return false;
    if (i > 0 && LEVEL_TABLE[i].elo <= LEVEL_TABLE[i - 1].elo) return false;
  }
  return true;
}
static_assert(table_is_well_formed(), "the level table has rungs 0..20 in order, with rising Elo");

int lerp(int a, int b, int hundredths) { return int(std::lround(a + (b - a) * (hundredths / 100.0))); }

std::uint64_t splitmix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

LevelSettings level_settings(int rung_hundredths) {
  const int at = rung_hundredths < 0                      ? 0
                 : rung_hundredths > LEVEL_TOP_HUNDREDTHS ? LEVEL_TOP_HUNDREDTHS
                                                          : rung_hundredths;
  if (at == LEVEL_TOP_HUNDREDTHS) return LevelSettings{true, 0, 1, 1, 0, 0, 0};
  const Rung& low = LADDER[at / 100];
  const Rung& high = LADDER[at / 100 + 1];
  const int part = at % 100;
  const double budget =
      std::exp(std::log(double(low.node_budget)) +
               (std::log(double(high.node_budget)) - std::log(double(low.node_budget))) * (part / 100.0));
  return LevelSettings{false,
                       std::int64_t(std::llround(budget)),
                       low.lines,
                       high.lines,
                       low.lines == high.lines ? 0 : part,
                       lerp(low.temperature, high.temperature, part),
                       lerp(low.max_loss, high.max_loss, part)};
}

int draw_level_lines(const LevelSettings& settings, std::uint64_t seed) {
  if (settings.other_lines_percent <= 0) return settings.lines;
  return int(splitmix64(seed) % 100) < settings.other_lines_percent ? settings.other_lines : settings.lines;
}

int level_elo_min() { return LEVEL_TABLE[0].elo; }
int level_elo_max() { return LEVEL_TABLE[LEVEL_TOP].elo; }
bool level_table_provisional() { return LEVEL_TABLE_PROVISIONAL; }

int rung_for_elo(int elo) {
  if (elo <= LEVEL_TABLE[0].elo) return 0;
  for (int i = 1; i <= LEVEL_TOP; ++i) {
    if (elo < LEVEL_TABLE[i].elo) {
      const int below = LEVEL_TABLE[i - 1].elo;
      const int span = LEVEL_TABLE[i].elo - below;
      return (i - 1) * 100 + int(std::lround(100.0 * (elo - below) / span));
    }
  }
  return LEVEL_TOP_HUNDREDTHS;
}

int choose_level_line(const RootLines& lines, const LevelSettings& settings, std::uint64_t seed) {
  if (lines.count < 2 || settings.temperature <= 0) return 0;
  double weights[MAX_ROOT_LINES];
  double total = 0;
  const int best = lines.line[0].score;
  for (int k = 0; k < lines.count; ++k) {
    const int loss = best - lines.line[k].score;
    weights[k] = loss > settings.max_loss ? 0 : std::exp(-double(loss) / settings.temperature);
    total += weights[k];
  }
  // A uniform draw in [0, total) from the top 53 bits of the mixed seed.
  double draw = double(splitmix64(seed) >> 11) * (1.0 / 9007199254740992.0) * total;
  for (int k = 0; k < lines.count; ++k) {
    if (draw < weights[k]) return k;
    draw -= weights[k];
  }
  return 0;
}

std::uint64_t level_seed() {
  static std::uint64_t calls = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return splitmix64(std::uint64_t(ns) ^ splitmix64(++calls));
}

}  // namespace quor

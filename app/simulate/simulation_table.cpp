/*
 * Sums up a run's games as plain text in fixed columns. One pass over the games gathers turns,
 * scores, items by kind and continues; the two lists then go through Row, which asks Percentile
 * for each rank, and the totals are divided by the number of games.
 */
#include "app/simulate/simulation_table.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/enum_names.h"

namespace {

// The fixed widths keep the two rows in line; a name over 16 characters would push its row to the
// right.
std::string Row(const char* name, const std::vector<int>& values) {
  char line[160];
  std::snprintf(line, sizeof line, "%-16s p10 %9d  p50 %9d  p90 %9d  max %9d\n", name,
                Percentile(values, 10), Percentile(values, 50), Percentile(values, 90),
                values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
  return line;
}

}  // namespace

// Takes a copy, as it sorts: the caller's order stays as it was, at the price of a copy and a sort
// per call.
int Percentile(std::vector<int> values, int percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least `percent` of the values at or below it.
  const std::size_t rank = (values.size() * static_cast<std::size_t>(percent) + 99) / 100;
  // For 10 values, percent 90 gives (900 + 99) / 100 = 9, so index 8. Percent 0 gives rank 0,
  // raised to 1 for the smallest value; over 100 the index could pass the end.
  return values[std::max<std::size_t>(rank, 1) - 1];
}

std::string SimulationTable(const std::vector<SimulatedGame>& games,
                            const SimulationOptions& options) {
  std::vector<int> scores, turns;
  std::array<long, kItemTypeCount> items = {};
  int continued = 0;
  for (const SimulatedGame& game : games) {
    scores.push_back(game.score);
    turns.push_back(game.turns);
    continued += game.continued ? 1 : 0;
    for (std::size_t kind = 0; kind < items.size(); ++kind)
      items[kind] += game.items[kind];
  }
  // 1 for no games, so the averages and the share of continues come out as 0 instead of dividing
  // by zero.
  const double count = games.empty() ? 1.0 : static_cast<double>(games.size());
  char line[160];
  std::snprintf(line, sizeof line, "games %zu (seed %u, skill %.2f, jobs %d)\n", games.size(),
                options.seed, options.skill, options.jobs);
  std::string table = line;
  table += Row("turns per game", turns);
  table += Row("score", scores);
  table += "items taken      kind            all   per game\n";
  for (int kind = 0; kind < kItemTypeCount; ++kind) {
    const long taken = items[static_cast<std::size_t>(kind)];
    std::snprintf(line, sizeof line, "                 %-13s %6ld   %8.2f\n",
                  engine::EnumName(static_cast<ItemTypeEnum>(kind)), taken,
                  static_cast<double>(taken) / count);
    table += line;
  }
  std::snprintf(line, sizeof line, "continues used   %d of %zu games (%.1f%%)\n", continued,
                games.size(), 100.0 * continued / count);
  return table + line;
}

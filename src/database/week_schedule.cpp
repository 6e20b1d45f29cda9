/*
 * Collects a week's games from the schedule file and finds the earliest week still waiting for
 * results. Regular weeks are read through the teams' slots, where a game turns up once for each of
 * its teams, while playoff weeks have records of their own. FirstWeekWithoutResults goes through
 * the regular weeks first and calls GamesOfWeek for the playoff weeks after them.
 */
#include "database/week_schedule.h"

#include <array>
#include <cstdint>

#include "common/sort_index.h"

namespace lm {

std::vector<GameRecord> GamesOfWeek(SeasonFile& schedule, const SeasonShape& shape, int week) {
  std::vector<GameRecord> games;
  if (week > shape.regularWeeks) {
    if (week > shape.Weeks()) return games;
    for (int g = 1; g <= shape.PlayoffGames(week); ++g) {
      const GameRecord game = schedule.ReadGame(shape.PlayoffGameRecord(week, g));
      if (IsGame(shape, game)) games.push_back(game);  // an empty slot has no teams yet
    }
    return games;
  }
  std::vector<GameRecord> found;
  for (int t = 1; t <= shape.teams; ++t) {
    const TeamBlock slots = ReadTeamSlots(schedule, shape, t);
    const int s = FindGameSlot(slots, week);
    if (s >= 0) found.push_back(slots[static_cast<size_t>(s)]);
  }
  std::vector<int16_t> keys, index;
  for (size_t i = 0; i < found.size(); ++i) {
    keys.push_back(found[i].visitor);
    index.push_back(static_cast<int16_t>(i));
  }
  SortIndex(keys.data(), index.data(), static_cast<int>(index.size()), 0);
  // Taking every second entry needs both copies of a game to be side by side after the sort.
  // Visitors 3, 7, 3, 7 sort to 3, 3, 7, 7, and one of each pair is kept.
  for (size_t i = 0; i < index.size(); i += 2) games.push_back(found[static_cast<size_t>(index[i])]);
  return games;
}

int FirstWeekWithoutResults(SeasonFile& schedule, const SeasonShape& shape) {
  int first = shape.regularWeeks + 1;
  for (int t = 1; t <= shape.teams; ++t) {
    const TeamBlock slots = ReadTeamSlots(schedule, shape, t);
    // The bound shrinks as gaps are found: once a team lacks week 5, later teams are searched only
    // in weeks 1 to 4.
    for (int w = 1; w < first; ++w) {
      const int s = FindGameSlot(slots, w);
      if (s >= 0 && !HasResults(slots[static_cast<size_t>(s)])) first = w;
    }
  }
  if (first <= shape.regularWeeks) return first;
  for (int w = shape.regularWeeks + 1; w < shape.Weeks(); ++w) {
    const std::vector<GameRecord> games = GamesOfWeek(schedule, shape, w);
    if (games.empty()) return w;  // its teams are not entered yet
    for (const GameRecord& g : games)
      if (!HasResults(g)) return w;
  }
  return shape.Weeks();
}

}  // namespace lm

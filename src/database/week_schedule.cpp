/*
 * Looks up a week's games and the first week still waiting for results. A regular-season game is
 * stored in both teams' slots, so GamesOfWeek collects the two copies and keeps one, while a
 * playoff game has a single record. FirstWeekWithoutResults searches the teams' slots first and
 * uses GamesOfWeek for the playoffs. Each call reads the schedule again.
 */
#include "database/week_schedule.h"

#include <array>
#include <cstdint>

#include "common/sort_index.h"

namespace lm {

std::vector<GameRecord> GamesOfWeek(SeasonFile& schedule, int week) {
  std::vector<GameRecord> games;
  if (week > kRegularWeeks) {
    if (week > kWeeks) return games;
    for (int g = 1; g <= PlayoffGames(week); ++g) {
      const GameRecord game = schedule.ReadGame(PlayoffGameRecord(week, g));
      if (IsGame(game)) games.push_back(game);  // an empty slot has no teams yet
    }
    return games;
  }
  std::vector<GameRecord> found;
  for (int t = 1; t <= kTeams; ++t) {
    const std::array<GameRecord, kSlots> slots = ReadTeamSlots(schedule, t);
    const int s = FindGameSlot(slots, week);
    if (s >= 0) found.push_back(slots[static_cast<size_t>(s)]);
  }
  std::vector<int16_t> keys, index;
  for (size_t i = 0; i < found.size(); ++i) {
    keys.push_back(found[i].visitor);
    index.push_back(static_cast<int16_t>(i));
  }
  // Sorting by visitor puts a game's two copies side by side, and the loop below takes every
  // second one. With 2 at 5 and 4 at 1, teams 1, 2, 4, 5 give visitors 4, 2, 4, 2, leaving two
  // games. This relies on both copies being present with the same visitor.
  SortIndex(keys.data(), index.data(), static_cast<int>(index.size()), 0);
  for (size_t i = 0; i < index.size(); i += 2) games.push_back(found[static_cast<size_t>(index[i])]);
  return games;
}

int FirstWeekWithoutResults(SeasonFile& schedule) {
  int first = kRegularWeeks + 1;
  for (int t = 1; t <= kTeams; ++t) {
    const std::array<GameRecord, kSlots> slots = ReadTeamSlots(schedule, t);
    // Each team is searched only below the earliest week found so far; a week in which it has no
    // game is passed over.
    for (int w = 1; w < first; ++w) {
      const int s = FindGameSlot(slots, w);
      if (s >= 0 && !HasResults(slots[static_cast<size_t>(s)])) first = w;
    }
  }
  if (first <= kRegularWeeks) return first;
  // Stops before the last week, which is the answer once all earlier ones have results, whether or
  // not it has its own.
  for (int w = kRegularWeeks + 1; w < kWeeks; ++w) {
    const std::vector<GameRecord> games = GamesOfWeek(schedule, w);
    if (games.empty()) return w;  // its teams are not entered yet
    for (const GameRecord& g : games)
      if (!HasResults(g)) return w;
  }
  return kWeeks;
}

}  // namespace lm

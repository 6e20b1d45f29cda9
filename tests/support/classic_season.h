// The shape and file names of a classic season (30 teams, 16 games in 17
// weeks, 4 wild-card games) of 1996, the shipped season's and the sample
// data's, as the tests of that season name them.
#pragma once

#include <string>

#include "records/season_shape.h"

namespace lm {

inline const SeasonShape kClassicShape = ClassicShape(1996);

inline constexpr int kTeams = 30;
inline constexpr int kSlots = 16;
inline constexpr int kWeeks = 21;
inline constexpr int kRegularWeeks = 17;

inline constexpr const char* kScheduleFile = "SCHED96P.DAT";
inline constexpr const char* kLastSeasonFile = "STATS95P.DAT";
inline constexpr const char* kTeamsFile = "TEAMS96P.DAT";
inline constexpr const char* kBetsFile = "BETS96P.DAT";
inline constexpr const char* kPicksFile = "PICKS96P.DAT";
inline constexpr const char* kTotalsLinesFile = "LINES96P.DAT";

// The record numbers of the classic layout.
inline int GameRecordNumber(int team, int slot) { return kClassicShape.GameRecordNumber(team, slot); }
inline int LastSeasonRecordNumber(int team, int slot) { return kClassicShape.LastSeasonRecordNumber(team, slot); }
inline int PlayoffCaptionRecord(int week, int game) { return kClassicShape.PlayoffCaptionRecord(week, game); }
inline int PlayoffGameRecord(int week, int game) { return kClassicShape.PlayoffGameRecord(week, game); }
inline int PlayoffGames(int week) { return kClassicShape.PlayoffGames(week); }
inline int ScheduleWeekDateRecord(int week) { return kClassicShape.ScheduleWeekDateRecord(week); }
inline int LastSeasonWeekDateRecord(int week) { return kClassicShape.LastSeasonWeekDateRecord(week); }
inline int WeekDateRecord(int week, bool lastSeason = false) {
  return lastSeason ? LastSeasonWeekDateRecord(week) : ScheduleWeekDateRecord(week);
}
inline int HomeFieldRecord(int team) { return team; }
inline int DivisionRecord(int team) { return team; }
inline int TeamNameRecord(int team) { return team + 6; }
inline int TotalsLineRecord(int team, int slot) { return GameRecordNumber(team, slot); }

}  // namespace lm

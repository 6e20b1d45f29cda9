// Whole season files built in memory: the team file, the schedule and last
// season's file, laid out exactly as the record layer reads them. Used by the
// programs that make the shipped season and by the import of a real season,
// so that nothing reaches the disk until a whole season is known to be good.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

using TeamSlots = std::array<std::array<GameRecord, kSlots>, kTeams + 1>;  // index 1..30

constexpr int kScheduleRecords = 515;    // SCHED96P.DAT: header, games, playoff area
constexpr int kLastSeasonRecords = 486;  // STATS95P.DAT: dates and games
constexpr int kTeamsFileBytes = 468;
constexpr int kPlayoffSlots = 11;
constexpr int kPlayoffCaptionLength = 24;

// The caption of playoff game g (1..) of week 18..21, as the program ships it.
std::string PlayoffCaptionText(int week, int game);

// Team names (13 characters, blank-padded or cut) and divisions 1..6.
std::vector<uint8_t> MakeTeamsFile(const std::array<std::string, kTeams + 1>& names,
                                   const std::array<int16_t, kTeams + 1>& divisions);

struct ScheduleImage {
  std::array<int16_t, kTeams + 1> homeField{};  // index 1..30
  std::array<int32_t, kWeeks + 1> weekDates{};  // index 1..21, YYMMDD; 0 none
  TeamSlots slots{};
  // Playoff games in slot order (week 18's four, week 19's four, 20's two, 21's one).
  std::array<GameRecord, kPlayoffSlots> playoff{};
};
// An empty playoff area: each slot carries its week and no teams.
std::array<GameRecord, kPlayoffSlots> EmptyPlayoffSlots();
std::vector<uint8_t> MakeScheduleFile(const ScheduleImage& s);

struct LastSeasonImage {
  std::array<int32_t, kRegularWeeks + 1> weekDates{};  // index 1..17
  TeamSlots slots{};
};
std::vector<uint8_t> MakeLastSeasonFile(const LastSeasonImage& s);

// Puts every regular-season game into both teams' blocks, each block in week
// order. Fails (with the reason in *error) unless every team has exactly 16
// games, at most one a week, and each game's teams are two different teams
// 1..30 in weeks 1..17. badGame, when given, gets the index of the game at
// fault (or -1 when the fault is a missing game).
bool PlaceGames(const std::vector<GameRecord>& games, TeamSlots& slots, std::string* error, int* badGame = nullptr);

}  // namespace lm

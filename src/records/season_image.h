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

constexpr int kMaxScheduleRecords = kHeaderRecords + kMaxTeams * kMaxSlots + 1 + 2 * kMaxPlayoffSlots;
constexpr int kPlayoffCaptionLength = 24;

// The caption of playoff game g (1..) of a playoff week, as the program ships it.
std::string PlayoffCaptionText(const SeasonShape& shape, int week, int game);

// The names of the shape's divisions (index 1..divisions): "American East"
// .. "National West", in the order of the classic six or of the eight.
const std::vector<std::string>& DivisionNames(const SeasonShape& shape);

// Team names (13 characters, blank-padded or cut), divisions and codes (up
// to 4 characters; kept only in a file of a shape other than the classic).
std::vector<uint8_t> MakeTeamsFile(const SeasonShape& shape, const ByTeam<std::string>& names,
                                   const ByTeam<int16_t>& divisions, const ByTeam<std::string>& codes = {});

struct ScheduleImage {
  SeasonShape shape;
  ByTeam<int16_t> homeField{};                     // index 1..teams
  std::array<int32_t, kMaxWeeks + 1> weekDates{};  // index 1..weeks, YYMMDD; 0 none
  TeamSlots slots{};
  // Playoff games in slot order (the wild-card week's, then the divisional four, the conference two, the final).
  std::array<GameRecord, kMaxPlayoffSlots> playoff{};
};
// An empty playoff area: each slot carries its week and no teams.
std::array<GameRecord, kMaxPlayoffSlots> EmptyPlayoffSlots(const SeasonShape& shape);
std::vector<uint8_t> MakeScheduleFile(const ScheduleImage& s);

struct LastSeasonImage {
  SeasonShape shape;  // this season's; its last* numbers give the file's layout
  std::array<int32_t, kMaxRegularWeeks + 1> weekDates{};  // index 1..last season's regular weeks
  TeamSlots slots{};
};
std::vector<uint8_t> MakeLastSeasonFile(const LastSeasonImage& s);

// Puts every regular-season game into both teams' blocks, each block in week
// order, for a season of that many slots and regular weeks among that many
// teams. Fails (with the reason in *error) unless every team has the slots'
// number of games, at most one a week, and each game's teams are two
// different teams of the season in its regular weeks. A season of 17 slots
// may have a team one game short (a game that was not played, as in 2022):
// its last slot stays empty. badGame, when given, gets the index of the game
// at fault (or -1 when the fault is a missing game).
bool PlaceGames(const std::vector<GameRecord>& games, int teams, int slots, int regularWeeks, TeamSlots& placed,
                std::string* error, int* badGame = nullptr);

}  // namespace lm

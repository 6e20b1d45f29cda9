// The rating engine: a game of the current week rated from the two teams'
// most recent earlier games (topped up with last season's when asked).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "records/season_files.h"

namespace lm {

// One team's sums over the games used; 16-bit like the stored fields.
struct TeamTotals {
  int16_t games = 0;
  int16_t ownPoints = 0;
  int16_t ownRush = 0;
  int16_t ownPass = 0;
  int16_t ownTurnovers = 0;  // given away
  int16_t oppPoints = 0;
  int16_t oppRush = 0;
  int16_t oppPass = 0;
  int16_t oppTurnovers = 0;  // taken away
  bool operator==(const TeamTotals&) const = default;
};

struct MatchupRatings {
  int16_t homePtsYd = 0;
  int16_t visitorPtsYd = 0;
  int16_t homeSumAvg = 0;
  int16_t visitorSumAvg = 0;
  int16_t homeGames = 0;
  int16_t visitorGames = 0;
  int16_t homeNetTurnovers = 0;
  int16_t visitorNetTurnovers = 0;
  int16_t projectedTotal = 0;
  int16_t homeFieldPoints = 0;
  bool operator==(const MatchupRatings&) const = default;
};

// The program-wide settings a rating depends on, read at the moment of the call.
struct RatingInputs {
  int currentWeek = 1;         // 1..the season's weeks
  int previousGamesUsed = 11;  // 4..11 in the program
  bool useLastYearStats = true;
  int finalWeek = 21;  // the week of the final, played without home-field points
};

// Adds one game to the team's totals, seen from the team's side (the home
// half when the team is the record's home team, the visitor half otherwise).
void AddGame(TeamTotals& totals, const GameRecord& game, int team);

// The arithmetic of a rating from the two teams' totals. No ratings when
// either team has no game.
std::optional<MatchupRatings> RateTotals(const TeamTotals& home, const TeamTotals& visitor, int homeFieldPoints,
                                         int previousGamesUsed);

// This season's part of a team's totals: its most recent games of weeks
// before the current one that have results, at most previousGamesUsed of
// them. A game whose results were never entered is passed over, so the
// selection goes on to earlier slots.
TeamTotals RecentGames(const TeamBlock& slots, int team, const RatingInputs& inputs);

// Adds the team's last-season games, its last game first, until it has
// previousGamesUsed games (none when it has them already).
void TopUpFromLastSeason(TeamTotals& totals, const TeamBlock& lastSlots, int team,
                         int previousGamesUsed);

// The home-field points applied: the stored value, 0 in the last week.
int HomeFieldPoints(int stored, int currentWeek, int finalWeek);

// One team's games as held in memory: its 16 slots of this season and, when
// last season's games may be needed, its 16 slots of last season.
struct TeamSeasonSlots {
  int team = 0;
  const TeamBlock* thisSeason = nullptr;
  const TeamBlock* lastSeason = nullptr;  // nullptr: none given
};

// The rating from slots in memory, selected as RateMatchup selects them from
// the files (RateMatchup reads the files and calls this).
std::optional<MatchupRatings> RateSeasonSlots(const TeamSeasonSlots& home, const TeamSeasonSlots& visitor,
                                              int storedHomeField, const RatingInputs& inputs);

// Rates home against visitor from the season files in dataDir (the schedule,
// and last season's file when last season's games are needed). Reads only.
// Returns no ratings when a team number is not one of the season's, when a
// team has no game to average, or when a file cannot be opened; in the last
// case *error (if given) names the file, otherwise it is left empty.
std::optional<MatchupRatings> RateMatchup(const std::string& dataDir, const SeasonShape& shape, int home,
                                          int visitor, const RatingInputs& inputs, std::string* error = nullptr);
// The same from a schedule already open (as a transaction may hold it, with
// its writes so far): last season's games from dataDir, read only when a team
// is short of games. The version above opens the schedule and calls this one.
std::optional<MatchupRatings> RateMatchup(SeasonFile& schedule, const std::string& dataDir, const SeasonShape& shape,
                                          int home, int visitor, const RatingInputs& inputs,
                                          std::string* error = nullptr);

}  // namespace lm

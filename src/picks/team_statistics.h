// The rating engine: a game of the current week rated from the two teams'
// most recent earlier games (topped up with last season's when asked).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/season_files.h"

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
  int currentWeek = 1;         // 1..21
  int previousGamesUsed = 11;  // 4..11 in the program
  bool useLastYearStats = true;
};

// Adds one game to the team's totals, seen from the team's side (the home
// half when the team is the record's home team, the visitor half otherwise).
void AddGame(TeamTotals& totals, const GameRecord& game, int team);

// The arithmetic of a rating from the two teams' totals. No ratings when
// either team has no game.
std::optional<MatchupRatings> RateTotals(const TeamTotals& home, const TeamTotals& visitor, int homeFieldPoints,
                                         int previousGamesUsed);

// Rates home against visitor from the season files in dataDir (SCHED96P.DAT,
// and STATS95P.DAT when last season's games are needed). Reads only.
// Returns no ratings when a team number is outside 1..30, when a team has no
// game to average, or when a file cannot be opened; in the last case *error
// (if given) names the file, otherwise it is left empty.
std::optional<MatchupRatings> RateMatchup(const std::string& dataDir, int home, int visitor,
                                          const RatingInputs& inputs, std::string* error = nullptr);

}  // namespace lm

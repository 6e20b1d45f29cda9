// The backtest over many seasons of one games file: each season replayed on
// its own as the one-season backtest replays it (its weeks rated from its
// earlier weeks, last season's games added in its first weeks), then every
// setting's record, the naive rules and the edge buckets pooled over the
// seasons, beside how close the projections came to the real margins and
// totals, and how close the closing lines came. Pure, as the backtest is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/import.h"
#include "picks/backtest.h"

namespace lm {

// Mean absolute errors, in points, over the games that had ratings, the
// line and a result: the projected home margins (Pts/Yd, Sum/Avg) and the
// margin the closing spread implies (its negation) against the real home
// margin; the projected total and the closing totals line against the real
// total.
struct ProjectionErrors {
  int marginGames = 0;
  double ptsYdMargin = 0, sumAvgMargin = 0, spreadMargin = 0;  // sums of |error| until divided
  int totalGames = 0;
  double projectedTotal = 0, closingTotal = 0;

  void AddMargin(const BacktestGame& game);
  void AddTotal(const BacktestGame& game);
  // The same errors as means (the sums divided by the games).
  ProjectionErrors Means() const;
  bool operator==(const ProjectionErrors&) const = default;
};

// One season replayed.
struct SeasonResult {
  BacktestSeason season;
  BacktestOptions options;  // the weeks as replayed (a season's regular weeks)
  BacktestResult result;
};

// A setting's record over every season.
struct PooledSetting {
  int gamesUsed = 0;
  PlayTally side, totals;
  std::array<PlayTally, kEdgeBuckets> sideByEdge{}, totalsByEdge{};
  ProjectionErrors errors;  // as sums; Means() for the report
};

struct MultiSeasonResult {
  std::vector<SeasonResult> seasons;
  std::vector<PooledSetting> pooled;  // one a setting, in the settings' order
  std::array<PlayTally, kNaiveRules> naive{};
  int games = 0;  // regular-season games replayed, each once
};

// The seasons the backtest takes by default: every season of the file with
// the season before it in the file.
std::vector<int> SeasonsWithOneBefore(const std::set<int>& seasons);

// Replays each season of the games file (in.gamesText and in.teamsText,
// seasons in order) with the options (their weeks held to each season's
// regular weeks), and pools them. False with one message (the import's,
// naming the file and line) when a season cannot be built.
bool RunSeasons(const ImportInput& in, const std::vector<int>& seasons, const BacktestOptions& options,
                MultiSeasonResult* result, std::string* error);

// Adds one season's summaries into the pooled record: a setting's tallies,
// edges and errors, the naive rules, the games.
void PoolSeason(const SeasonResult& season, MultiSeasonResult& into);

}  // namespace lm

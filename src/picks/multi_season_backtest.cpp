// The backtest over many seasons.
#include "picks/multi_season_backtest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "picks/play_edges.h"

namespace lm {

namespace {

// The margin the game ended with, from the home side.
int RealMargin(const GameRecord& g) { return g.homePoints - g.visitorPoints; }

}  // namespace

void ProjectionErrors::AddMargin(const BacktestGame& b) {
  const MatchupRatings& r = *b.ratings;
  const int real = RealMargin(b.game);
  ++marginGames;
  ptsYdMargin += std::abs(r.homePtsYd - r.visitorPtsYd - real);
  sumAvgMargin += std::abs(r.homeSumAvg - r.visitorSumAvg - real);
  // The spread is the home side's: -3.5 says the home team wins by 3.5.
  spreadMargin += std::fabs(-b.game.homeSpread / 10.0 - real);
}

void ProjectionErrors::AddTotal(const BacktestGame& b) {
  const int real = b.game.homePoints + b.game.visitorPoints;
  ++totalGames;
  projectedTotal += std::abs(b.ratings->projectedTotal - real);
  closingTotal += std::fabs(b.totalLine / 10.0 - real);
}

// Divides a copy, so the sums stay whole and more seasons can still be pooled. With no games the
// errors stay 0.
ProjectionErrors ProjectionErrors::Means() const {
  ProjectionErrors m = *this;
  if (marginGames > 0) {
    m.ptsYdMargin /= marginGames;
    m.sumAvgMargin /= marginGames;
    m.spreadMargin /= marginGames;
  }
  if (totalGames > 0) {
    m.projectedTotal /= totalGames;
    m.closingTotal /= totalGames;
  }
  return m;
}

// The set runs in ascending order, and so does the result: 2001, 2002 and 2004 give only 2002.
std::vector<int> SeasonsWithOneBefore(const std::set<int>& seasons) {
  std::vector<int> out;
  for (int s : seasons)
    if (seasons.count(s - 1)) out.push_back(s);
  return out;
}

// The first season pooled lays out one entry a setting. Later seasons are matched to them by
// position, so each must have been run with the same settings in the same order.
void PoolSeason(const SeasonResult& season, MultiSeasonResult& into) {
  const BacktestResult& r = season.result;
  if (into.pooled.empty())
    for (const SettingSummary& s : r.settings) into.pooled.push_back(PooledSetting{s.gamesUsed, {}, {}, {}, {}, {}});
  for (size_t i = 0; i < r.settings.size() && i < into.pooled.size(); ++i) {
    const SettingSummary& s = r.settings[i];
    PooledSetting& p = into.pooled[i];
    p.side += s.side;
    p.totals += s.totals;
    for (size_t b = 0; b < static_cast<size_t>(kEdgeBuckets); ++b) {
      p.sideByEdge[b] += s.sideByEdge[b];
      p.totalsByEdge[b] += s.totalsByEdge[b];
    }
  }
  for (size_t rule = 0; rule < static_cast<size_t>(kNaiveRules); ++rule) into.naive[rule] += r.naive[rule];
  for (const BacktestGame& b : r.games) {
    for (size_t i = 0; i < into.pooled.size(); ++i) {
      // The games of all settings share one list, so each is led to its own setting by gamesUsed.
      if (into.pooled[i].gamesUsed != b.gamesUsed) continue;
      if (!b.ratings || !HasResults(b.game)) break;
      if (b.sideOutcome != Outcome::kNoLine) into.pooled[i].errors.AddMargin(b);
      if (b.totalLine != 0) into.pooled[i].errors.AddTotal(b);
      break;
    }
  }
  // The list repeats the season's games for each setting: 720 entries under 3 settings count as
  // 240 games.
  if (!r.settings.empty()) into.games += static_cast<int>(r.games.size() / r.settings.size());
}

bool RunSeasons(const ImportInput& in, const std::vector<int>& seasons, const BacktestOptions& options,
                MultiSeasonResult* result, std::string* error) {
  *result = MultiSeasonResult{};
  for (int year : seasons) {
    ImportInput one = in;
    one.season = year;
    SeasonResult s;
    if (!BuildBacktestSeason(one, &s.season, error)) return false;
    s.options = options;
    // The cap goes on this season's copy, so a short season does not shorten the ones after it.
    s.options.lastWeek = std::min(options.lastWeek, s.season.shape.regularWeeks);
    s.result = RunBacktest(s.season, s.options);
    // Pooling reads s, so it must come before the move below empties it.
    PoolSeason(s, *result);
    result->seasons.push_back(std::move(s));
  }
  return true;
}

}  // namespace lm

// The backtest of the real 1995-96 season checked game by game against
// `linemaker rate` on a season imported only up to the week before.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/rate_command.h"
#include "picks/backtest.h"
#include "support/backtest_seasons.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::ImportSampleSeason;
using test::RealSeason;

std::vector<std::string> RateLines(const std::string& dir, int week, int games, bool lastYear) {
  std::ostringstream out, err;
  EXPECT_EQ(RunRate({"--data", dir, "--all", "--week", std::to_string(week), "--games", std::to_string(games),
                     "--last-year", lastYear ? "on" : "off"},
                    out, err, 960901),
            0)
      << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  // The ratings only: the team names that follow them are rate's own.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find(" visitorName=")));
  return lines;
}

std::string RatingLine(const BacktestGame& b) {
  std::ostringstream s;
  s << "week=" << b.week << " visitor=" << b.game.visitor << " home=" << b.game.home;
  if (!b.ratings) return s.str() + " ratings=none";
  const MatchupRatings& r = *b.ratings;
  s << " homePtsYd=" << r.homePtsYd << " visitorPtsYd=" << r.visitorPtsYd << " homeSumAvg=" << r.homeSumAvg
    << " visitorSumAvg=" << r.visitorSumAvg << " homeGames=" << r.homeGames << " visitorGames=" << r.visitorGames
    << " homeNetTurnovers=" << r.homeNetTurnovers << " visitorNetTurnovers=" << r.visitorNetTurnovers
    << " projectedTotal=" << r.projectedTotal << " homeFieldPoints=" << r.homeFieldPoints;
  return s.str();
}

TEST(BacktestRealSeason, AgreesWithRateOnASeasonKnownOnlyUpToTheWeekBefore) {
  // The program in week W knows the results of weeks 1..W-1 only: each week
  // is rated by `rate` on a season imported with results through W-1, and
  // the backtest (which holds the whole season) must agree game by game.
  const BacktestSeason season = RealSeason();
  struct Case {
    int week, games;
    LastYearMode mode;
  };
  const Case cases[] = {{1, 11, LastYearMode::kAuto}, {3, 6, LastYearMode::kOff}, {5, 11, LastYearMode::kAuto},
                        {6, 8, LastYearMode::kAuto},  {9, 4, LastYearMode::kOn},  {12, 11, LastYearMode::kAuto},
                        {17, 10, LastYearMode::kOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE("week " + std::to_string(c.week));
    test::TempDir tmp;
    const std::string dir = tmp.path() + "/season";
    ASSERT_TRUE(ImportSampleSeason(dir, c.week - 1));
    BacktestOptions o;
    o.firstGamesUsed = o.lastGamesUsed = c.games;
    o.firstWeek = o.lastWeek = c.week;
    o.lastYear = c.mode;
    const BacktestResult r = RunBacktest(season, o);
    std::vector<std::string> mine;
    for (const BacktestGame& b : r.games) mine.push_back(RatingLine(b));
    const std::vector<std::string> rated = RateLines(dir, c.week, c.games, UsesLastYear(c.mode, c.week));
    EXPECT_GE(rated.size(), 12u);
    EXPECT_EQ(mine, rated);
  }
}

}  // namespace
}  // namespace lm

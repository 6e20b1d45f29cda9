// The backtest's report table on the hand-made season, whose plays and
// results are worked out in support/backtest_seasons.h.
#include "reports/backtest_table.h"

#include <gtest/gtest.h>

#include <string>

#include "picks/backtest.h"
#include "support/backtest_seasons.h"

namespace lm {
namespace {

using test::GamesCsv;
using test::HandSeason;
using test::kWeekTwo;
using test::TeamsCsv;

// Vig and lines are in tenths, so vig 50 is 5.0 %. A win counts +1 unit and a loss -1.05. The
// 1-2-2 side record is 1 - 2.10 = -1.10 and the 2-1-1 totals record is 2 - 1.05 = +0.95. Both
// settings show the same figures in this week.
TEST(BacktestTable, HandMadeWeekAsWorkedOut) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = o.lastWeek = 2;
  o.vig = 50;
  const BacktestResult r = RunBacktest(season, o);
  const std::string table = BacktestTable(season, o, r);
  EXPECT_NE(table.find("Backtest of the 1996 season (last season 1995), week 2: 15 games\n"), std::string::npos)
      << table;
  EXPECT_NE(table.find("Games used 4-5, last year's stats in weeks 1-5 (auto)\nVig 5.0 %, home field 3\n"),
            std::string::npos)
      << table;
  // These counts tie in with the rows below: 15 - 9 - 1 leaves 5 games a kind. The sides are
  // 1-2-2, and the totals are 2-1-1 plus the 1 in the last column, a game with a line but no play.
  EXPECT_NE(table.find("Not graded: 9 without a spread, 9 without a totals line, 1 without a result\n"),
            std::string::npos)
      << table;
  // 1-2: p = 1/3, n = 3, z^2/n = 1.28053: centre (.33333 + .64027) / 2.28053 = .42692, half-width
  // 1.96 sqrt(.07407 + .10671) / 2.28053 = .36543: 6.1 to 79.2. 2-1: centre .57308, the same half-width.
  EXPECT_NE(
      table.find(
          "\n    4 side         1-2-2    33.3% (6.1-79.2)    -1.10       0\n"
          "      totals       2-1-1   66.7% (20.8-93.9)    +0.95       1\n"
          "    5 side         1-2-2    33.3% (6.1-79.2)    -1.10       0\n"
          "      totals       2-1-1   66.7% (20.8-93.9)    +0.95       1\n"),
      std::string::npos)
      << table;
  // Break-even is 1.05 / 2.05 = 51.2 %.
  EXPECT_NE(table.find("a loss -1.05, a push 0. Break-even at 5.0 % vig: 51.2 %\n"), std::string::npos) << table;
}

TEST(BacktestTable, NaiveRulesAndEdgeBuckets) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = o.lastWeek = 2;
  o.vig = 50;
  const BacktestResult r = RunBacktest(season, o);
  const std::string table = BacktestTable(season, o, r);
  // Four games, not five: the pick'em has no favourite. With p = 1 and n = 2 the interval's lower
  // end is 34.2.
  EXPECT_NE(table.find("\nalways favourite       2-0-2 100.0% (34.2-100.0)    +2.00\n"), std::string::npos) << table;
  EXPECT_NE(table.find("\nalways under           2-2-1   50.0% (15.0-85.0)    -0.10\n"), std::string::npos) << table;
  // The same result r yields the edge section once byEdge is set, so the option acts when the
  // table is written and needs no second run.
  EXPECT_EQ(table.find("By edge"), std::string::npos) << table;
  o.byEdge = true;
  EXPECT_NE(BacktestTable(season, o, r).find("By edge (points between the model and the line):\n"), std::string::npos);
}

TEST(BacktestTable, GamesWithoutRatingsAreNamed) {
  // Team 1 has no 1996 results in weeks 1..3 and last year's games are off
  // from week 4: its week-4 game has nothing to be rated from.
  ImportInput input{"games.csv", GamesCsv(kWeekTwo, 1), "teams.csv", TeamsCsv(), 0};
  BacktestSeason season;
  std::string error;
  ASSERT_TRUE(BuildBacktestSeason(input, &season, &error)) << error;
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 4;
  o.lastYear = LastYearMode::kOff;
  const BacktestResult r = RunBacktest(season, o);
  // The games-used range is left at its default here, which gives the single setting 11.
  EXPECT_NE(BacktestTable(season, o, r).find("Games used 11: 1 games without ratings"), std::string::npos);
}

// Units come in thousandths and are shown in hundredths. The sign is taken after rounding, so -4
// (-0.004) becomes a plain 0.00, not -0.00.
TEST(BacktestTable, UnitsAsWritten) {
  EXPECT_EQ(UnitsText(0), "0.00");
  EXPECT_EQ(UnitsText(-1100), "-1.10");
  EXPECT_EQ(UnitsText(16300), "+16.30");
  EXPECT_EQ(UnitsText(-1005), "-1.01");  // halves away from zero
  EXPECT_EQ(UnitsText(-4), "0.00");
}

}  // namespace
}  // namespace lm

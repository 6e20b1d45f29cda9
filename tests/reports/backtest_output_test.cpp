// The backtest's files: the CSV and the chart of the hand-made season, whose
// plays and results are worked out in support/backtest_seasons.h, and the
// numbers and fields as the CSV writes them.
#include "reports/backtest_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "picks/backtest.h"
#include "support/backtest_seasons.h"

namespace lm {
namespace {

using test::GamesCsv;
using test::HandSeason;
using test::kWeekTwo;
using test::TeamsCsv;

TEST(BacktestCsv, OneQuotedRowPerGameAndSetting) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 2;
  const std::string csv = BacktestCsv(season, RunBacktest(season, o));
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    lines.push_back(line.substr(0, line.size() - 1));
  }
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0],
            "games_used,week,visitor,home,home_spread,total_line,homePtsYd,visitorPtsYd,homeSumAvg,visitorSumAvg,"
            "projectedTotal,side_play,side_result,totals_play,totals_result,side_edge,totals_edge");
  auto row = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.compare(0, start.size(), start) == 0) return l;
    return std::string("(no row starting " + start + ")");
  };
  // In visitor order: B (3 at 1) comes first, A (30 at 2) last. Both methods
  // see the home team 3 points better, so a side play's edge is |3 + spread|
  // and a totals play's |40 - line|.
  EXPECT_EQ(lines[1], "11,2,\"Akron, \"\"A\"\"\",Team 1,-3,43,23,20,23,20,40,visitor,P,under,P,0,3");
  EXPECT_EQ(lines[15], "11,2,Team 30,Team 2,-2.5,39.5,23,20,23,20,40,home,W,over,W,0.5,0.5");
  EXPECT_EQ(row("11,2,Team 4,"), "11,2,Team 4,Team 29,-3.5,40,23,20,23,20,40,visitor,L,none,,0.5,");
  EXPECT_EQ(row("11,2,Team 5,"), "11,2,Team 5,Team 28,0,38.5,23,20,23,20,40,home,L,over,L,3,1.5");
  EXPECT_EQ(row("11,2,Team 6,"), "11,2,Team 6,Team 27,,41,23,20,23,20,40,none,,under,W,,1");
  EXPECT_EQ(row("11,2,Team 7,"), "11,2,Team 7,Team 26,1,,23,20,23,20,40,home,P,none,,4,");
  EXPECT_EQ(row("11,2,Team 8,"), "11,2,Team 8,Team 25,-1,40.5,23,20,23,20,40,home,,under,,2,0.5");
}

TEST(BacktestCsv, AGameWithoutRatingsHasEmptyColumns) {
  ImportInput input{"games.csv", GamesCsv(kWeekTwo, 1), "teams.csv", TeamsCsv(), 0};
  BacktestSeason season;
  std::string error;
  ASSERT_TRUE(BuildBacktestSeason(input, &season, &error)) << error;
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 4;
  o.lastYear = LastYearMode::kOff;
  const BacktestResult r = RunBacktest(season, o);
  EXPECT_NE(BacktestCsv(season, r).find("11,4,Team 7,Team 1,-3,41,,,,,,none,,none,,,\r\n"), std::string::npos);
}

TEST(BacktestCsv, NumbersAndFieldsAsWritten) {
  EXPECT_EQ(PointsText(-35), "-3.5");
  EXPECT_EQ(PointsText(30), "3");
  EXPECT_EQ(PointsText(0), "0");
  EXPECT_EQ(PointsText(-5), "-0.5");
  EXPECT_EQ(PointsText(385), "38.5");
  EXPECT_EQ(CsvField("Dallas"), "Dallas");
  EXPECT_EQ(CsvField("A, B"), "\"A, B\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField("cr\r"), "\"cr\r\"");
  EXPECT_EQ(CsvField(""), "");
}

TEST(BacktestChart, ALinePerSettingAndKindWithItsLegend) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = 1, o.lastWeek = 3;
  o.vig = 50;
  const std::string svg = BacktestChartSvg(season, o, RunBacktest(season, o));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  size_t lines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u);  // two settings, side and totals
  for (const char* text : {">4 games<", ">5 games<", "Side plays", "Totals plays", ">units<", ">week<", ">3<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  // Each line starts at 0 before the first week and has a point per week.
  const size_t first = svg.find("points=\"");
  const std::string points = svg.substr(first + 8, svg.find('"', first + 8) - first - 8);
  EXPECT_EQ(std::count(points.begin(), points.end(), ','), 4);

  // The legend: each setting's W-L-P, win rate and final units (week 2 as the hand-made season works out).
  o.firstWeek = 2;
  o.lastWeek = 2;
  const std::string week2 = BacktestChartSvg(season, o, RunBacktest(season, o));
  EXPECT_NE(week2.find(">side 1-2-2 33.3% -1.10</text>"), std::string::npos) << week2;
  EXPECT_NE(week2.find(">totals 2-1-1 66.7% +0.95</text>"), std::string::npos) << week2;
}

}  // namespace
}  // namespace lm

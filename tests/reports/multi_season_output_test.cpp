// The backtest over many seasons as text: the report within 80 columns, the
// CSV naming each row's season, the chart's lines.
#include "reports/multi_season_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/backtest_seasons.h"

namespace lm {
namespace {

using test::GamesUsedRange;
using test::TwentyTwoSeasons;

TEST(MultiSeasonOutput, TheReportFitsEightyColumnsAndTheCsvNamesTheSeason) {
  const ImportInput in = TwentyTwoSeasons();
  MultiSeasonResult r;
  std::string error;
  // Two settings, 10 and 11 games used, so the row and line counts below are doubled.
  BacktestOptions o = GamesUsedRange(10, 11);
  o.byEdge = true;
  ASSERT_TRUE(RunSeasons(in, {2022, 2023}, o, &r, &error)) << error;
  const std::string table = MultiSeasonTable(r, o);
  std::istringstream lines(table);
  // The edge section is switched on above so that its lines are held to the 80 columns too.
  for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 80u) << l;
  EXPECT_NE(table.find("Backtest of 2022-2023, 2 seasons"), std::string::npos) << table;
  EXPECT_NE(table.find("\nPooled "), std::string::npos);
  EXPECT_NE(table.find("always underdog"), std::string::npos);

  const std::string csv = MultiSeasonCsv(r);
  EXPECT_EQ(csv.rfind("season,games_used,week,visitor,home,", 0), 0u);
  size_t rows = 0, of2022 = 0;
  // Starts after the heading and steps from row to row. The last row must end in \r\n as well:
  // otherwise npos + 2 would wrap to 1 and the loop would start over.
  for (size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2) {
    ++rows;
    if (csv.compare(at, 5, "2022,") == 0) ++of2022;
  }
  // 271 games in 2022 and 272 in 2023, once per setting: 1086 rows.
  EXPECT_EQ(rows, 2u * (271 + 272));  // two settings
  EXPECT_EQ(of2022, 2u * 271);
  EXPECT_NE(csv.find("\r\n2023,11,1,Detroit,Kansas City,"), std::string::npos);

  const std::string svg = MultiSeasonChartSvg(r, o);
  size_t polylines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++polylines;
  // The naive rule is drawn once, not once per setting.
  EXPECT_EQ(polylines, 3u);  // two settings and always underdog
  EXPECT_NE(svg.find(">2022</text>"), std::string::npos);
}

}  // namespace
}  // namespace lm

// The season's bankroll chart: a bar a week, the three running sums and
// their legend.
#include "reports/bankroll_chart.h"

#include <gtest/gtest.h>

#include "support/records.h"
#include "support/worked_examples.h"

namespace lm {
namespace {

using test::Bet;

using test::GradedRow;

// Week 3: a side won (+100) and an over lost (-110 - 11); week 4 nothing
// graded; week 5: a side lost (-55 - 5.5) and an under pushed; week 6's bet
// not graded yet.
TEST(BankrollChart, ABarAWeekAndALineASum) {
  const std::vector<BetRow> rows = {
      GradedRow(3, BetType::kTeam, BetResult::kWon, 100), GradedRow(3, BetType::kOver, BetResult::kLost, 110),
      GradedRow(5, BetType::kTeam, BetResult::kLost, 55), GradedRow(5, BetType::kUnder, BetResult::kPush, 200),
      GradedRow(6, BetType::kTeam, BetResult::kNotGraded, 300)};
  const std::vector<BankrollWeek> weeks = BankrollByWeek(rows);
  ASSERT_EQ(weeks.size(), 3u);
  const std::string svg = BankrollChartSvg(weeks, 2023);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("Your bets of the 2023 season"), std::string::npos);
  size_t bars = 0, lines = 0;
  for (size_t at = 0; (at = svg.find("class=\"week\"", at)) != std::string::npos; ++at) ++bars;
  for (size_t at = 0; (at = svg.find("class=\"cumulative\"", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(bars, 3u);   // a bar a week
  EXPECT_EQ(lines, 3u);  // all bets, sides, totals
  for (const char* label : {">3<", ">4<", ">5<", "side bets, in all", "totals bets, in all"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
}

}  // namespace
}  // namespace lm

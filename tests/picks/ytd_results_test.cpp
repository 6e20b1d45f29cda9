// The year-to-date betting results: what counts, the single-precision sums
// and the nine lines of the report.
#include "picks/ytd_results.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

BetRecord Bet(int week, int type, int result, int amount, int vig = 100) {
  BetRecord b;
  b.week = static_cast<int16_t>(week);
  b.betType = static_cast<int16_t>(type);
  b.result = static_cast<int16_t>(result);
  b.team1 = 5;
  b.team2 = 10;
  b.amount = static_cast<int16_t>(amount);
  b.vig = static_cast<int16_t>(vig);
  return b;
}

TEST(YearToDate, NoGradedBetShowsZeros) {
  const auto lines = YearToDateLines(AccumulateYearToDate({Bet(2, -1, 0, 100)}, 5), false);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], std::string(31, ' ') + "Linemaker");
  EXPECT_EQ(lines[2], std::string(26, ' ') + "Year To Date Betting Results");
  EXPECT_EQ(lines[3], "            Won        Lost         Vig        Total");
  EXPECT_EQ(lines[4], "            ---        ----         ---        -----");
  EXPECT_EQ(lines[5],
            "Team   "
            "      0.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$0.00");
  EXPECT_EQ(lines[6],
            "Under  "
            "      0.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$0.00");
  EXPECT_EQ(lines[7],
            "Over   "
            "      0.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$0.00");
  EXPECT_EQ(lines[8], "       ----------  ----------  ----------   ----------");
  EXPECT_EQ(lines[9],
            "Total"
            "       $0.00"
            "       $0.00"
            "       $0.00"
            "       +$0.00");
  for (int m = 5; m <= 9; ++m) EXPECT_EQ(lines[static_cast<size_t>(m)].size(), 54u) << m;
}

TEST(YearToDate, ALostTeamBetAndAWonUnderBet) {
  const YearToDate ytd = AccumulateYearToDate({Bet(1, -1, 1, 110), Bet(2, 1, -1, 100)}, 2);
  EXPECT_FLOAT_EQ(ytd.kinds[kTeamBets].lost, 110.0f);
  EXPECT_FLOAT_EQ(ytd.kinds[kTeamBets].vig, 11.0f);
  EXPECT_FLOAT_EQ(ytd.kinds[kUnderBets].won, 100.0f);
  EXPECT_FLOAT_EQ(ytd.total.Net(), -21.0f);
  const auto lines = YearToDateLines(ytd, false);
  EXPECT_EQ(lines[5],
            "Team   "
            "      0.00"
            "  "
            "    110.00"
            "  "
            "     11.00"
            "     -$121.00");
  EXPECT_EQ(lines[6],
            "Under  "
            "    100.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "     +$100.00");
  EXPECT_EQ(lines[7],
            "Over   "
            "      0.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$0.00");
  EXPECT_EQ(lines[9],
            "Total"
            "     $100.00"
            "     $110.00"
            "      $11.00"
            "      -$21.00");
}

TEST(YearToDate, OnlyWonAndLostBetsUpToTheCurrentWeekCount) {
  struct Case {
    const char* name;
    BetRecord bet;
  } cases[] = {
      {"push", Bet(2, -1, 2, 500)},
      {"not graded", Bet(2, 2, 0, 500)},
      {"deleted, though graded", Bet(2, 0, -1, 500)},
      {"a week after the current one", Bet(4, 1, -1, 500)},
      {"not a kind of bet", Bet(2, 7, 1, 500)},
  };
  for (const Case& c : cases) {
    const YearToDate ytd = AccumulateYearToDate({Bet(3, 2, 1, 40, 50), c.bet}, 3);
    EXPECT_FLOAT_EQ(ytd.total.won, 0.0f) << c.name;
    EXPECT_FLOAT_EQ(ytd.total.lost, 40.0f) << c.name;
    EXPECT_FLOAT_EQ(ytd.total.vig, 2.0f) << c.name;  // the bet's own rate: 5% of 40
    EXPECT_FLOAT_EQ(ytd.kinds[kOverBets].lost, 40.0f) << c.name;
  }
  // The current week's graded bets count.
  EXPECT_FLOAT_EQ(AccumulateYearToDate({Bet(3, -1, -1, 75)}, 3).kinds[kTeamBets].won, 75.0f);
}

TEST(YearToDate, ThousandsAreGroupedAndEachKindHasItsRow) {
  // A lost over bet of 12345 at 10% pays 1234.5 in vig.
  const YearToDate ytd = AccumulateYearToDate({Bet(1, 2, 1, 12345), Bet(1, 2, -1, 1000), Bet(1, -1, -1, 3)}, 1);
  const auto lines = YearToDateLines(ytd, false);
  EXPECT_EQ(lines[5],
            "Team   "
            "      3.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$3.00");
  EXPECT_EQ(lines[7],
            "Over   "
            "  1,000.00"
            "  "
            " 12,345.00"
            "  "
            "  1,234.50"
            "  -$12,579.50");
  EXPECT_EQ(lines[9],
            "Total"
            "   $1,003.00"
            "  $12,345.00"
            "   $1,234.50"
            "  -$12,576.50");
}

TEST(YearToDate, PrintedLinesAreMovedRightBelowTheTitle) {
  const YearToDate ytd = AccumulateYearToDate({Bet(1, -1, 1, 110)}, 1);
  const auto viewed = YearToDateLines(ytd, false);
  const auto printed = YearToDateLines(ytd, true);
  EXPECT_EQ(printed[1], viewed[1]);
  EXPECT_EQ(printed[2], viewed[2]);
  for (size_t m = 3; m <= 9; ++m) EXPECT_EQ(printed[m], std::string(12, ' ') + viewed[m]) << m;
}

}  // namespace
}  // namespace lm

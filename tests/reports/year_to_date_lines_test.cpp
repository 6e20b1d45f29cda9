// The year-to-date betting results as the report's lines: the money by
// kind, thousands grouped, the printed form and the return on risk.
#include "reports/year_to_date_lines.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace lm {
namespace {

using test::Bet;

// A bet naming team 5 first and team 10 second, at 10%.
const BetRecord kBet = Bet({.team1 = 5, .team2 = 10, .vig = 100});

// The only bet lies inside the weeks counted but has no result, so its 100 must not reach a sum.
// The table keeps its shape even then, with a row for each kind, and only the last line changes,
// from the return on risk to the notice.
TEST(YearToDateLines, NoGradedBetShowsZeros) {
  const auto lines = YearToDateLines(
      AccumulateYearToDate(
          {Bet(kBet, {.week = 2, .betType = BetType::kTeam, .result = BetResult::kNotGraded, .amount = 100})}, 5),
      false);
  // The rows have fixed places that the other tests rely on: 5 to 7 are the kinds, 8 the rule, 9
  // the total and 10 the closing line.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[10], "No Graded Bets Yet");
  EXPECT_EQ(lines[1], std::string(31, ' ') + "Linemaker");
  EXPECT_EQ(lines[2], std::string(26, ' ') + "Year To Date Betting Results");
  EXPECT_EQ(lines[3], "            Won        Lost         Vig        Total");
  EXPECT_EQ(lines[4], "            ---        ----         ---        -----");
  // The literal is split by column: a label of 7, three amounts of 10 with two blanks between
  // them, and a signed total of 13. That makes 54, and zero takes a plus sign.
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
  // Here the dollar signs need room, so the label is 5 wide and each amount 12: 5 + 3 * 12 + 13 is
  // again 54, which keeps the decimal points under those of the rows above.
  EXPECT_EQ(lines[9],
            "Total"
            "       $0.00"
            "       $0.00"
            "       $0.00"
            "       +$0.00");
  // The two heading lines end at the last letter of Total and are shorter, so the check starts at
  // the first kind's row.
  for (int m = 5; m <= 9; ++m) EXPECT_EQ(lines[static_cast<size_t>(m)].size(), 54u) << m;
}

// Vig is paid on lost bets only. The vig of 100 is in tenths of a percent, so the lost 110 costs
// 11 more and its row ends at -121, while the won 100 counts in full. The second bet is in week 2
// and so is the limit, which shows that the current week itself is counted.
TEST(YearToDateLines, ALostTeamBetAndAWonUnderBet) {
  const YearToDate ytd = AccumulateYearToDate(
      {Bet(kBet, {.week = 1, .betType = BetType::kTeam, .result = BetResult::kLost, .amount = 110}),
       Bet(kBet, {.week = 2, .betType = BetType::kUnder, .result = BetResult::kWon, .amount = 100})},
      2);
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
  // Each column is summed by itself, and the last one is won less lost less vig: 100 - 110 - 11 =
  // -21.
  EXPECT_EQ(lines[9],
            "Total"
            "     $100.00"
            "     $110.00"
            "      $11.00"
            "      -$21.00");
}

// The bets are given with the over bets first, yet each amount lands in the row of its own kind,
// and two bets of one kind share a row. The big stake also tests the grouping in each column
// without moving the columns.
TEST(YearToDateLines, ThousandsAreGroupedAndEachKindHasItsRow) {
  // A lost over bet of 12345 at 10% pays 1234.5 in vig.
  const YearToDate ytd = AccumulateYearToDate(
      {Bet(kBet, {.week = 1, .betType = BetType::kOver, .result = BetResult::kLost, .amount = 12345}),
       Bet(kBet, {.week = 1, .betType = BetType::kOver, .result = BetResult::kWon, .amount = 1000}),
       Bet(kBet, {.week = 1, .betType = BetType::kTeam, .result = BetResult::kWon, .amount = 3})},
      1);
  const auto lines = YearToDateLines(ytd, false);
  EXPECT_EQ(lines[5],
            "Team   "
            "      3.00"
            "  "
            "      0.00"
            "  "
            "      0.00"
            "       +$3.00");
  // The won 1,000 is set against the loss and its vig: 1,000 - 12,345 - 1,234.50 = -12,579.50. The
  // minus sign stands before the dollar sign.
  EXPECT_EQ(lines[7],
            "Over   "
            "  1,000.00"
            "  "
            " 12,345.00"
            "  "
            "  1,234.50"
            "  -$12,579.50");
  // The team bet's 3 joins the won column, so the total is 3 better than the over row alone.
  EXPECT_EQ(lines[9],
            "Total"
            "   $1,003.00"
            "  $12,345.00"
            "   $1,234.50"
            "  -$12,576.50");
}

// Both forms are made from the same sums, so the flag may change only the left margin. The two
// title lines stay where they are, and the headings, rows and total move by 12 blanks.
TEST(YearToDateLines, PrintedLinesAreMovedRightBelowTheTitle) {
  const YearToDate ytd = AccumulateYearToDate(
      {Bet(kBet, {.week = 1, .betType = BetType::kTeam, .result = BetResult::kLost, .amount = 110})}, 1);
  const auto viewed = YearToDateLines(ytd, false);
  const auto printed = YearToDateLines(ytd, true);
  EXPECT_EQ(printed[1], viewed[1]);
  EXPECT_EQ(printed[2], viewed[2]);
  for (size_t m = 3; m <= 9; ++m) EXPECT_EQ(printed[m], std::string(12, ' ') + viewed[m]) << m;
}

// The return as a bettor counts it: on the amount risked, the stake and its
// vig, so a lost bet is -100%, not -110%. The worked example: $110 at 10%
// lost (risked 121, net -121), $100 at 10% won (risked 110, net +100), $300
// at 10% pushed (risked 330, net 0): -21 on 561 is -3.7%.
TEST(YearToDateLines, TheReturnOnTheAmountRiskedInALine) {
  const BetRecord lost = Bet(kBet, {.week = 3, .betType = BetType::kTeam, .result = BetResult::kLost, .amount = 110});
  const YearToDate one = AccumulateYearToDate({lost}, 9);
  // With a single week counted the line says Week 3 and not a range. The record reads
  // won-lost-pushed.
  EXPECT_EQ(ReturnOnRiskLine(one), "Return -100.0% Of $121.00  0-1-0  Week 3");

  // Only the first three bets may count. Each of the others fails for a different reason, and each
  // has a large stake, so letting one in would change the amount risked as well as the record or
  // the weeks.
  const YearToDate ytd = AccumulateYearToDate(
      {lost, Bet(kBet, {.week = 5, .betType = BetType::kUnder, .result = BetResult::kWon, .amount = 100}),
       Bet(kBet, {.week = 4, .betType = BetType::kOver, .result = BetResult::kPush, .amount = 300}),
       Bet(kBet, {.week = 6, .betType = BetType::kOver, .result = BetResult::kNotGraded, .amount = 500}),  // not graded
       Bet(kBet, {.week = 5, .betType = BetType::kDeleted, .result = BetResult::kLost, .amount = 700}),    // deleted
       Bet(kBet, {.week = 10, .betType = BetType::kOver, .result = BetResult::kWon, .amount = 900})},      // after the
                                                                                                       // current week
      9);
  const auto lines = YearToDateLines(ytd, false);
  // The weeks run from the first to the last counted bet, 3 to 5, whatever order the bets come in.
  // The ungraded bet of week 6 and the one of week 10 do not stretch the range.
  EXPECT_EQ(lines[10], "Return -3.7% Of $561.00  1-1-1  Weeks 3-5");
  // The closing line gets the same 12 blanks as the table when printed.
  EXPECT_EQ(YearToDateLines(ytd, true)[10], std::string(12, ' ') + lines[10]);
}

}  // namespace
}  // namespace lm

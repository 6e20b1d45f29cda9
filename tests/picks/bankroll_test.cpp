// The season's bankroll from graded bets: the weeks and the sums apart and
// together.
#include "picks/bankroll.h"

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
TEST(Bankroll, NetByWeekApartAndInAll) {
  const std::vector<BetRow> rows = {
      GradedRow(3, BetType::kTeam, BetResult::kWon, 100), GradedRow(3, BetType::kOver, BetResult::kLost, 110),
      GradedRow(5, BetType::kTeam, BetResult::kLost, 55), GradedRow(5, BetType::kUnder, BetResult::kPush, 200),
      GradedRow(6, BetType::kTeam, BetResult::kNotGraded, 300)};
  const std::vector<BankrollWeek> weeks = BankrollByWeek(rows);
  ASSERT_EQ(weeks.size(), 3u);
  EXPECT_EQ(weeks[0].week, 3);
  EXPECT_DOUBLE_EQ(weeks[0].sides, 100);
  EXPECT_DOUBLE_EQ(weeks[0].totals, -121);
  EXPECT_EQ(weeks[1].week, 4);  // a week between without a graded bet nets 0
  EXPECT_DOUBLE_EQ(weeks[1].Net(), 0);
  EXPECT_DOUBLE_EQ(weeks[1].Cumulative(), -21);
  EXPECT_EQ(weeks[2].week, 5);
  EXPECT_DOUBLE_EQ(weeks[2].sides, -60.5);
  EXPECT_DOUBLE_EQ(weeks[2].totals, 0);
  EXPECT_DOUBLE_EQ(weeks[2].cumulativeSides, 39.5);
  EXPECT_DOUBLE_EQ(weeks[2].cumulativeTotals, -121);
  EXPECT_DOUBLE_EQ(weeks[2].Cumulative(), -81.5);
  EXPECT_TRUE(BankrollByWeek({GradedRow(6, BetType::kTeam, BetResult::kNotGraded, 300)}).empty());
}

}  // namespace
}  // namespace lm

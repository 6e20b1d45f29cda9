// The year-to-date betting results: what counts, the single-precision sums
// and the return on the amount risked.
#include "picks/ytd_results.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace lm {
namespace {

using test::Bet;

// A bet naming team 5 first and team 10 second, at 10%.
const BetRecord kBet = Bet({.team1 = 5, .team2 = 10, .vig = 100});

TEST(YearToDate, ALostTeamBetAndAWonUnderBet) {
  const YearToDate ytd = AccumulateYearToDate(
      {Bet(kBet, {.week = 1, .betType = BetType::kTeam, .result = BetResult::kLost, .amount = 110}),
       Bet(kBet, {.week = 2, .betType = BetType::kUnder, .result = BetResult::kWon, .amount = 100})},
      2);
  EXPECT_FLOAT_EQ(ytd.kinds[kTeamBets].lost, 110.0f);
  EXPECT_FLOAT_EQ(ytd.kinds[kTeamBets].vig, 11.0f);
  EXPECT_FLOAT_EQ(ytd.kinds[kUnderBets].won, 100.0f);
  EXPECT_FLOAT_EQ(ytd.total.Net(), -21.0f);
}

TEST(YearToDate, OnlyWonAndLostBetsUpToTheCurrentWeekCount) {
  struct Case {
    const char* name;
    BetRecord bet;
  } cases[] = {
      {"push", Bet(kBet, {.week = 2, .betType = BetType::kTeam, .result = BetResult::kPush, .amount = 500})},
      {"not graded", Bet(kBet, {.week = 2, .betType = BetType::kOver, .result = BetResult::kNotGraded, .amount = 500})},
      {"deleted, though graded",
       Bet(kBet, {.week = 2, .betType = BetType::kDeleted, .result = BetResult::kWon, .amount = 500})},
      {"a week after the current one",
       Bet(kBet, {.week = 4, .betType = BetType::kUnder, .result = BetResult::kWon, .amount = 500})},
      {"not a kind of bet",
       Bet(kBet, {.week = 2, .betType = static_cast<BetType>(7), .result = BetResult::kLost, .amount = 500})},
  };
  for (const Case& c : cases) {
    const YearToDate ytd = AccumulateYearToDate(
        {Bet(kBet, {.week = 3, .betType = BetType::kOver, .result = BetResult::kLost, .amount = 40, .vig = 50}), c.bet},
        3);
    EXPECT_FLOAT_EQ(ytd.total.won, 0.0f) << c.name;
    EXPECT_FLOAT_EQ(ytd.total.lost, 40.0f) << c.name;
    EXPECT_FLOAT_EQ(ytd.total.vig, 2.0f) << c.name;  // the bet's own rate: 5% of 40
    EXPECT_FLOAT_EQ(ytd.kinds[kOverBets].lost, 40.0f) << c.name;
  }
  // The current week's graded bets count.
  EXPECT_FLOAT_EQ(AccumulateYearToDate(
                      {Bet(kBet, {.week = 3, .betType = BetType::kTeam, .result = BetResult::kWon, .amount = 75})}, 3)
                      .kinds[kTeamBets]
                      .won,
                  75.0f);
}

// The return as a bettor counts it: on the amount risked, the stake and its
// vig, so a lost bet is -100%, not -110%. The worked example: $110 at 10%
// lost (risked 121, net -121), $100 at 10% won (risked 110, net +100), $300
// at 10% pushed (risked 330, net 0): -21 on 561 is -3.7%.
TEST(YearToDate, ReturnOnTheAmountRisked) {
  const BetRecord lost = Bet(kBet, {.week = 3, .betType = BetType::kTeam, .result = BetResult::kLost, .amount = 110});
  const YearToDate one = AccumulateYearToDate({lost}, 9);
  EXPECT_DOUBLE_EQ(one.risked, 121.0);
  EXPECT_DOUBLE_EQ(ReturnOnRisk(one.total.Net(), one.risked), -100.0);

  const YearToDate ytd = AccumulateYearToDate(
      {lost, Bet(kBet, {.week = 5, .betType = BetType::kUnder, .result = BetResult::kWon, .amount = 100}),
       Bet(kBet, {.week = 4, .betType = BetType::kOver, .result = BetResult::kPush, .amount = 300}),
       Bet(kBet, {.week = 6, .betType = BetType::kOver, .result = BetResult::kNotGraded, .amount = 500}),  // not graded
       Bet(kBet, {.week = 5, .betType = BetType::kDeleted, .result = BetResult::kLost, .amount = 700}),    // deleted
       Bet(kBet, {.week = 10, .betType = BetType::kOver, .result = BetResult::kWon, .amount = 900})},      // after the
                                                                                                       // current week
      9);
  EXPECT_EQ(ytd.wins, 1);
  EXPECT_EQ(ytd.losses, 1);
  EXPECT_EQ(ytd.pushes, 1);
  EXPECT_DOUBLE_EQ(ytd.risked, 561.0);
  EXPECT_NEAR(ReturnOnRisk(ytd.total.Net(), ytd.risked), -3.743, 0.001);
  EXPECT_EQ(ytd.firstWeek, 3);
  EXPECT_EQ(ytd.lastWeek, 5);
  EXPECT_EQ(ReturnOnRisk(5, 0), 0.0);
}

}  // namespace
}  // namespace lm

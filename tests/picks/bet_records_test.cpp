// The user's bets as placed: the week's bet total and the team and totals
// bets' records.
#include "picks/bet_records.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace lm {
namespace {

using test::Bet;

TEST(WeekBetTotal, SumsTheWeeksBetsThatAreNotDeleted) {
  const std::vector<BetRecord> bets = {
      Bet({.week = 5, .betType = -1, .amount = 100}),  Bet({.week = 5, .betType = 1, .amount = 32750}),
      Bet({.week = 5, .betType = 0, .amount = 400}),   Bet({.week = 4, .betType = 2, .amount = 50}),
      Bet({.week = 5, .betType = 2, .amount = 32750}), Bet({.week = 6, .betType = -1, .amount = 7})};
  EXPECT_EQ(WeekBetTotal(bets, 5), 65600);  // past 16 bits
  EXPECT_EQ(WeekBetTotal(bets, 4), 50);
  EXPECT_EQ(WeekBetTotal(bets, 7), 0);
  EXPECT_EQ(WeekBetTotal({}, 5), 0);
}

TEST(Bets, TeamAndTotalsBetsAsPlaced) {
  // Home team 12, visitor 3, home spread -3.5, vig 10%.
  const BetRecord visitor = TeamBet(6, 12, 3, false, -3.5, 100, 100);
  EXPECT_EQ(visitor.betType, -1);
  EXPECT_EQ(visitor.team1, 3);
  EXPECT_EQ(visitor.team2, 12);
  EXPECT_EQ(visitor.team1Home, 0);
  EXPECT_EQ(visitor.line, 35);
  EXPECT_EQ(visitor.amount, 100);
  EXPECT_EQ(visitor.vig, 100);
  EXPECT_EQ(visitor.result, 0);
  EXPECT_EQ(visitor.team1Score, 0);
  const BetRecord home = TeamBet(6, 12, 3, true, -3.5, 100, 100);
  EXPECT_EQ(home.team1, 12);
  EXPECT_EQ(home.team1Home, -1);
  EXPECT_EQ(home.line, -35);
  const BetRecord under = TotalsBet(6, kUnderBet, 12, 3, 41.5, 0, 70);
  EXPECT_EQ(under.betType, 1);
  EXPECT_EQ(under.team1, 12);
  EXPECT_EQ(under.team2, 3);
  EXPECT_EQ(under.team1Home, 1);
  EXPECT_EQ(under.line, 415);
  EXPECT_EQ(under.amount, 0);
  EXPECT_EQ(under.vig, 70);
  EXPECT_EQ(TotalsBet(6, kOverBet, 12, 3, 41.5, 5, 70).betType, 2);
}

}  // namespace
}  // namespace lm

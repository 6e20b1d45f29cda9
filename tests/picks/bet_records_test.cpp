// The user's bets as placed: the week's bet total and the team and totals
// bets' records.
#include "picks/bet_records.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace lm {
namespace {

using test::Bet;

// Week 5 adds up to 100 + 32750 + 32750 = 65600. The deleted bet's 400 stays out although its week
// matches, as do the 50 and the 7 of the weeks on either side. Each 32750 still fits a signed
// 16-bit amount but the sum does not, so the total needs a wider type than a single bet.
TEST(WeekBetTotal, SumsTheWeeksBetsThatAreNotDeleted) {
  const std::vector<BetRecord> bets = {Bet({.week = 5, .betType = BetType::kTeam, .amount = 100}),
                                       Bet({.week = 5, .betType = BetType::kUnder, .amount = 32750}),
                                       Bet({.week = 5, .betType = BetType::kDeleted, .amount = 400}),
                                       Bet({.week = 4, .betType = BetType::kOver, .amount = 50}),
                                       Bet({.week = 5, .betType = BetType::kOver, .amount = 32750}),
                                       Bet({.week = 6, .betType = BetType::kTeam, .amount = 7})};
  EXPECT_EQ(WeekBetTotal(bets, 5), 65600);  // past 16 bits
  EXPECT_EQ(WeekBetTotal(bets, 4), 50);
  EXPECT_EQ(WeekBetTotal(bets, 7), 0);
  EXPECT_EQ(WeekBetTotal({}, 5), 0);
}

TEST(Bets, TeamAndTotalsBetsAsPlaced) {
  // Home team 12, visitor 3, home spread -3.5, vig 10%.
  const BetRecord visitor = TeamBet(6, 12, 3, false, -3.5, 100, 100);
  EXPECT_EQ(visitor.betType, BetType::kTeam);
  // The team bet on goes into team1 and its opponent into team2, so a bet on the visitor swaps the
  // order of the arguments.
  EXPECT_EQ(visitor.team1, 3);
  EXPECT_EQ(visitor.team2, 12);
  EXPECT_EQ(visitor.team1Home, Team1Home::kVisitor);
  // Lines are whole tenths seen from the team bet on: a home spread of -3.5 gives the visitor
  // +3.5, stored as 35, and the home team -35.
  EXPECT_EQ(visitor.line, 35);
  EXPECT_EQ(visitor.amount, 100);
  EXPECT_EQ(visitor.vig, 100);
  EXPECT_EQ(visitor.result, BetResult::kNotGraded);
  EXPECT_EQ(visitor.team1Score, 0);
  const BetRecord home = TeamBet(6, 12, 3, true, -3.5, 100, 100);
  EXPECT_EQ(home.team1, 12);
  EXPECT_EQ(home.team1Home, Team1Home::kHome);
  EXPECT_EQ(home.line, -35);
  const BetRecord under = TotalsBet(6, BetType::kUnder, 12, 3, 41.5, 0, 70);
  EXPECT_EQ(under.betType, BetType::kUnder);
  // A totals bet picks no team, so the home team stands first whichever way the bet goes, and 41.5
  // points become 415.
  EXPECT_EQ(under.team1, 12);
  EXPECT_EQ(under.team2, 3);
  EXPECT_EQ(under.team1Home, Team1Home::kTotals);
  EXPECT_EQ(under.line, 415);
  EXPECT_EQ(under.amount, 0);
  EXPECT_EQ(under.vig, 70);
  EXPECT_EQ(TotalsBet(6, BetType::kOver, 12, 3, 41.5, 5, 70).betType, BetType::kOver);
}

TEST(GameBets, TheGamesLiveBetsInTheOrderStored) {
  // Home team 5, visitor 10, week 5.
  const BetRecord home = Bet({.week = 5, .betType = BetType::kTeam, .team1 = 5, .team2 = 10, .amount = 110});
  const BetRecord visitor = Bet({.week = 5, .betType = BetType::kTeam, .team1 = 10, .team2 = 5, .amount = 50});
  const BetRecord over = Bet({.week = 5, .betType = BetType::kOver, .team1 = 5, .team2 = 10, .amount = 20});
  // This record and the next two each change one field of the over, so each tests a single
  // condition: the type, the week or the teams.
  const BetRecord deleted = Bet(over, {.betType = BetType::kDeleted});
  const BetRecord otherWeek = Bet(over, {.week = 4});
  const BetRecord otherGame = Bet(over, {.team2 = 11});
  const std::vector<BetRecord> all = {home, deleted, otherWeek, visitor, otherGame, over};
  EXPECT_EQ(GameBets(all, 5, 5, 10), (std::vector<BetRecord>{home, visitor, over}));
  EXPECT_EQ(GameBets(all, 5, 10, 5), (std::vector<BetRecord>{home, visitor, over}));  // either way round
  EXPECT_TRUE(GameBets(all, 6, 5, 10).empty());
}

}  // namespace
}  // namespace lm

// The closing-line value of each kind of bet on a small game worked out by
// hand, and the totals.
#include "picks/closing_line_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/records.h"
#include "support/worked_examples.h"

namespace lm {
namespace {

using test::Bet;

using test::ClosingExampleGame;
using test::kClosingExampleBet;

TEST(ClosingLineValue, EachKindOfBetWorkedOut) {
  struct Case {
    const char* what;
    BetRecord bet;
    std::optional<int16_t> closing;
    std::optional<int> clv;
    double net;
  };
  const Case cases[] = {
      // Carolina -3 (line -30) against the close -3.5 from its side: -30 - -35 = +0.5.
      // 24 - 3 - 20 = 1: won, +100.
      {"home team",
       Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kWon, .team1Home = Team1Home::kHome, .line = -30}),
       -35, 5, 100},
      // Detroit +4 (line 40), the close +3.5 from its side: 40 - 35 = +0.5. 20 + 4 - 24 = 0: a push.
      {"visitor",
       Bet(kClosingExampleBet, {.betType = BetType::kTeam,
                  .result = BetResult::kPush,
                  .team1 = 10,
                  .team2 = 5,
                  .team1Home = Team1Home::kVisitor,
                  .line = 40}),
       35, 5, 0},
      // Carolina -4.5 against -3.5: -45 - -35 = -1 (a point worse). 24 - 4.5 - 20 < 0: lost, -(100 + 10).
      {"home team, worse",
       Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kLost, .team1Home = Team1Home::kHome, .line = -45}),
       -35, -10, -110},
      // Over 40 (400), the close 41.5: 415 - 400 = +1.5. 44 over 40: won.
      {"over",
       Bet(kClosingExampleBet, {.betType = BetType::kOver, .result = BetResult::kWon, .team1Home = Team1Home::kTotals, .line = 400}),
       415, 15, 100},
      // Under 43 (430): 430 - 415 = +1.5. 44 over 43: lost, 50 + 5.
      {"under",
       Bet(kClosingExampleBet, {.betType = BetType::kUnder,
                  .result = BetResult::kLost,
                  .team1Home = Team1Home::kTotals,
                  .line = 430,
                  .amount = 50}),
       415, 15, -55},
      // Under 40 against 41.5: 400 - 415 = -1.5; not graded yet.
      {"under, worse, ungraded",
       Bet(kClosingExampleBet,
           {.betType = BetType::kUnder, .result = BetResult::kNotGraded, .team1Home = Team1Home::kTotals, .line = 400}),
       415, -15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BetRow r = MakeBetRow(c.bet, ClosingExampleGame());
    EXPECT_EQ(r.closingLine, c.closing);
    EXPECT_EQ(r.clv, c.clv);
    EXPECT_DOUBLE_EQ(r.net, c.net);
    EXPECT_EQ(r.graded, c.bet.result != BetResult::kNotGraded);
  }
  // No closing line: a game without a kept totals line, a spread of no line, no game found.
  ClosingGame noLines = ClosingExampleGame();
  noLines.totalLine = 0;
  noLines.game.homeSpread = kNoLineSpread;
  EXPECT_FALSE(MakeBetRow(Bet(kClosingExampleBet, {.betType = BetType::kOver,
                                     .result = BetResult::kNotGraded,
                                     .team1Home = Team1Home::kTotals,
                                     .line = 400}),
                          noLines)
                   .clv);
  EXPECT_FALSE(
      MakeBetRow(
          Bet(kClosingExampleBet,
              {.betType = BetType::kTeam, .result = BetResult::kNotGraded, .team1Home = Team1Home::kHome, .line = -30}),
          noLines)
          .closingLine);
  EXPECT_FALSE(
      MakeBetRow(
          Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kWon, .team1Home = Team1Home::kHome, .line = -30}),
          std::nullopt)
          .clv);
  EXPECT_DOUBLE_EQ(
      MakeBetRow(
          Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kWon, .team1Home = Team1Home::kHome, .line = -30}),
          std::nullopt)
          .net,
      100);

  // The year: 5 graded bets of 6 (2-2-1), 450 staked, 495 risked with the
  // vig, 100 + 0 - 110 + 100 - 55 = 35, a return of 35 / 495 = +7.1%;
  // CLV .5 + .5 - 1 + 1.5 + 1.5 - 1.5 = 1.5 over 6 bets.
  BetTotals year;
  std::vector<BetRow> rows;
  for (const Case& c : cases) rows.push_back(MakeBetRow(c.bet, ClosingExampleGame())), year.Add(rows.back());
  EXPECT_EQ(year.bets, 6);
  EXPECT_EQ(year.wins, 2);
  EXPECT_EQ(year.losses, 2);
  EXPECT_EQ(year.pushes, 1);
  EXPECT_EQ(year.staked, 450);
  EXPECT_DOUBLE_EQ(year.risked, 495);
  EXPECT_EQ(year.firstWeek, 5);
  EXPECT_EQ(year.lastWeek, 5);
  EXPECT_DOUBLE_EQ(year.net, 35);
  EXPECT_EQ(year.clvBets, 6);
  EXPECT_EQ(year.clvTenths, 15);
}

}  // namespace
}  // namespace lm

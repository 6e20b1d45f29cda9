// The sheet and the CSV of the user's bets beside their closing lines, on a
// small game worked out by hand.
#include "reports/bets_sheet.h"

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

// The bets of the closing-line value's worked example, in order: Carolina
// -3 won, Detroit +4 pushed, Carolina -4.5 lost, over 40 won, under 43 ($50)
// lost, under 40 not graded.
std::vector<BetRow> Rows() {
  std::vector<BetRow> rows;
  for (const BetRecord& b :
       {Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kWon, .team1Home = Team1Home::kHome, .line = -30}),
        Bet(kClosingExampleBet, {.betType = BetType::kTeam,
                  .result = BetResult::kPush,
                  .team1 = 10,
                  .team2 = 5,
                  .team1Home = Team1Home::kVisitor,
                  .line = 40}),
        Bet(kClosingExampleBet, {.betType = BetType::kTeam, .result = BetResult::kLost, .team1Home = Team1Home::kHome, .line = -45}),
        Bet(kClosingExampleBet, {.betType = BetType::kOver, .result = BetResult::kWon, .team1Home = Team1Home::kTotals, .line = 400}),
        Bet(kClosingExampleBet, {.betType = BetType::kUnder,
                  .result = BetResult::kLost,
                  .team1Home = Team1Home::kTotals,
                  .line = 430,
                  .amount = 50}),
        Bet(kClosingExampleBet, {.betType = BetType::kUnder,
                  .result = BetResult::kNotGraded,
                  .team1Home = Team1Home::kTotals,
                  .line = 400})})
    rows.push_back(MakeBetRow(b, ClosingExampleGame()));
  return rows;
}

TEST(BetsSheet, EachBetAndTheTotalsAsWorkedOut) {
  // The year: 2-2-1 of 6 bets, 495 risked with the vig, net +35, a return
  // of 35 / 495 = +7.1%; CLV 1.5 over 6 bets, +0.25 a bet.
  const std::vector<BetRow> rows = Rows();
  std::vector<std::string> names(31, std::string(13, ' '));
  names[5] = "Carolina     ", names[10] = "Detroit      ";
  const std::string text = BetsText(rows, names);
  EXPECT_NE(text.find("\n 5 side  CAROLINA      Detroit          -3  -3.5  +0.5    100  10% W  +100.00\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n 5 under CAROLINA      Detroit          40  41.5  -1.5    100  10%\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nYear     6  2-2-1      495.00     +35.00    +7.1%    +0.25\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nWeek 5: 2-2-1, net +35.00 on 495.00 risked, a return of +7.1%.\n"), std::string::npos)
      << text;
  // A lost bet is all of what it risked: -100%, not -110%.
  const std::string lost = BetsText({rows[2]}, names);
  EXPECT_NE(lost.find("\nYear     1  0-1-0      110.00    -110.00  -100.0%"), std::string::npos) << lost;
  EXPECT_EQ(BetsCsv({rows[1], rows[4], rows[5]}, names),
            "week,kind,team,other,line,closing_line,clv,amount,vig,result,net\r\n"
            "5,side,Detroit,Carolina,4,3.5,0.5,100,10,P,0.00\r\n"
            "5,under,Carolina,Detroit,43,41.5,1.5,50,10,L,-55.00\r\n"
            "5,under,Carolina,Detroit,40,41.5,-1.5,100,10,,\r\n");
}

}  // namespace
}  // namespace lm

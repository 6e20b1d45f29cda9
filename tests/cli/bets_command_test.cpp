// `linemaker bets` on an imported season: the bets against the closing
// lines as a table and as CSV, and the command's faults.
#include "support/classic_season.h"
#include "cli/bets_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "database/totals_lines.h"
#include "records/season_files.h"
#include "support/records.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::Bet;
using test::ImportSampleSeason;
using test::TempDir;

std::string Encoded(const std::vector<BetRecord>& bets) {
  std::string s;
  for (const BetRecord& b : bets) {
    const auto e = EncodeBet(b);
    s.append(e.begin(), e.end());
  }
  return s;
}

TEST(ClosingLineValue, TheCommandOnAnImportedSeason) {
  // 1996 through week 5: St. Louis (28) at Arizona (1) closed Arizona -1,
  // 38.5, and ended 28-31. Bets: Arizona -2.5 ($110, won: 31 - 2.5 - 28 > 0),
  // CLV -25 - -10 = -1.5; a deleted bet; the under 40 ($50, lost: 59), CLV
  // 400 - 385 = +1.5; week 8 Arizona +3 against Tampa Bay, ungraded, in a week
  // whose games have no line yet (NL): no closing line, so no CLV, and the
  // averages count the two bets that have one.
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 5));
  const BetRecord arizona = Bet({.week = 5, .team1 = 1, .team2 = 28, .team1Home = Team1Home::kHome, .vig = 100});
  const std::vector<BetRecord> bets = {
      Bet(arizona, {.betType = BetType::kTeam,
                    .result = BetResult::kWon,
                    .team1Score = 31,
                    .team2Score = 28,
                    .line = -25,
                    .amount = 110}),
      Bet(arizona, {.betType = BetType::kDeleted, .line = -10, .amount = 20}),
      Bet(arizona, {.betType = BetType::kUnder,
                    .result = BetResult::kLost,
                    .team1Score = 31,
                    .team2Score = 28,
                    .team1Home = Team1Home::kTotals,
                    .line = 400,
                    .amount = 50}),
      Bet(arizona, {.week = 8, .betType = BetType::kTeam, .team2 = 29, .line = 30, .amount = 25, .vig = 50}),
  };
  tmp.Write("season/BETS96P.DAT", Encoded(bets));
  std::ostringstream out, err;
  ASSERT_EQ(RunBets({"--data", dir, "--csv", tmp.File("bets.csv")}, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(tmp.Read("bets.csv"),
            "week,kind,team,other,line,closing_line,clv,amount,vig,result,net\r\n"
            "5,side,Arizona,St. Louis,-2.5,-1,-1.5,110,10,W,110.00\r\n"
            "5,under,Arizona,St. Louis,40,38.5,1.5,50,10,L,-55.00\r\n"
            "8,side,Arizona,Tampa Bay,3,,,25,5,,\r\n");
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("Your bets against the closing lines: 3 bets\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n5        2  1-1-0      176.00     +55.00   +31.2%    +0.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n 8 side  ARIZONA       Tampa Bay         3     -     -     25   5%\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n8        1  0-0-0        0.00      +0.00        -        -\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nYear     3  1-1-0      176.00     +55.00   +31.2%    +0.00\n"), std::string::npos) << text;
  // Risked: 110 and 50 at 10% with their vig, 121 + 55; the net on it, 55 / 176.
  EXPECT_NE(text.find("\nWeek 5: 1-1-0, net +55.00 on 176.00 risked, a return of +31.2%.\n"), std::string::npos)
      << text;

  // The bankroll: the graded bets of week 5, +110 on the side and -55 on
  // the totals, drawn as its bar and the running sums.
  std::ostringstream plotOut, plotErr;
  ASSERT_EQ(RunBets({"--data", dir, "--plot", tmp.File("bank.svg")}, plotOut, plotErr), 0) << plotErr.str();
  const std::string svg = tmp.Read("bank.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_NE(svg.find("1996"), std::string::npos);
  EXPECT_EQ(plotOut.str(), text);  // the table as without the plot
  std::ostringstream same, sameErr;
  EXPECT_EQ(RunBets({"--data", dir, "--csv", "x", "--plot", "x"}, same, sameErr), 2);

  // No bets yet; a bets file that cannot be read; no season; bad usage.
  std::filesystem::remove(dir + "/" + kBetsFile);
  std::ostringstream none, noneErr;
  EXPECT_EQ(RunBets({"--data", dir}, none, noneErr), 0);
  EXPECT_EQ(none.str().rfind("Your bets against the closing lines: 0 bets\n", 0), 0u);
  std::filesystem::create_directory(dir + "/" + kBetsFile);
  std::ostringstream o1, e1;
  EXPECT_EQ(RunBets({"--data", dir}, o1, e1), 1);
  EXPECT_EQ(e1.str().rfind("linemaker bets: cannot read " + dir + "/" + kBetsFile + ": ", 0), 0u) << e1.str();
  const std::string e1Text = e1.str();
  EXPECT_EQ(std::count(e1Text.begin(), e1Text.end(), '\n'), 1);
  std::ostringstream o2, e2;
  EXPECT_EQ(RunBets({"--data", tmp.path()}, o2, e2), 1);
  EXPECT_EQ(e2.str(),
            "linemaker bets: " + tmp.path() +
                " holds no season (no SCHEDyyP.DAT); make one with linemaker init or linemaker import\n");
  std::ostringstream o3, e3;
  EXPECT_EQ(RunBets({"--week", "3"}, o3, e3), 2);
  EXPECT_EQ(e3.str(),
            "linemaker bets: unknown option '--week'\nusage: linemaker bets [--data DIR] [--csv FILE] [--plot FILE.svg]\n");
}

}  // namespace
}  // namespace lm

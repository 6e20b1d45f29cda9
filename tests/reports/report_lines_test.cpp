// The text of the bets and picks reports and their printed form.
#include "support/classic_season.h"
#include "reports/report_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/records.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

// Names are indexed by team number, with entry 0 unused. The resize pads them to 13 characters,
// the width the rows' columns count on.
std::vector<std::string> Names() {
  std::vector<std::string> names(31);
  for (int t = 1; t <= 30; ++t) names[static_cast<size_t>(t)] = "Team " + std::to_string(t);
  names[5] = "Carolina     ";
  names[10] = "Detroit      ";
  names[3] = "Cleveland    ";
  names[4] = "Miami        ";
  for (auto& n : names) n.resize(13, ' ');
  return names;
}

using test::Bet;
using test::Pick;

// Week 2's bets at 10%: Carolina (5) at home to Detroit (10) taken at -3.5,
// the over 41.5 in that game, and the under 38 in Miami (4) against
// Cleveland (3).
const BetRecord kSideBet = Bet({.week = 2,
                                .betType = BetType::kTeam,
                                .team1 = 5,
                                .team2 = 10,
                                .team1Home = Team1Home::kHome,
                                .line = -35,
                                .vig = 100});
// Lines are stored in tenths (415 is 41.5). With kTotals the row shows team1 in capitals, as for a
// home team, so team1 has to be the home team.
const BetRecord kOverTotal = Bet({.week = 2,
                                  .betType = BetType::kOver,
                                  .team1 = 5,
                                  .team2 = 10,
                                  .team1Home = Team1Home::kTotals,
                                  .line = 415,
                                  .vig = 100});
const BetRecord kUnderTotal = Bet({.week = 2,
                                   .betType = BetType::kUnder,
                                   .team1 = 4,
                                   .team2 = 3,
                                   .team1Home = Team1Home::kTotals,
                                   .line = 380,
                                   .vig = 100});

// Detroit (10) taken at +7 at Carolina (5) in week 2.
const PickRecord kVisitorPick =
    Pick({.week = 2, .pickSide = PickSide::kVisitor, .pickedTeam = 10, .otherTeam = 5, .line = 70});

// The stored number reads year, month, day, and the text month, day, year.
TEST(ReportLines, WeekDateIsCutFromTheNumberText) {
  EXPECT_EQ(WeekDateText(960908), "09/08/96");
  EXPECT_EQ(WeekDateText(961222), "12/22/96");
  EXPECT_EQ(WeekDateText(970105), "01/05/97");
  EXPECT_EQ(WeekDateText(0), "/ 0/0");  // no date stored: what the cutting leaves, no fault
}

TEST(ReportLines, TitleHeadingsAndTheLineForNoRows) {
  // The second argument chooses the printed form, whose "Linemaker" title sits one column further
  // left; the weekend title does not move.
  const Report viewed = StartReport(kBetsReport, false, 960908);
  const Report printed = StartReport(kPicksReport, true, 960908);
  EXPECT_EQ(viewed.lines[0], "Printing Bets Report...");
  EXPECT_EQ(viewed.lines[1], std::string(31, ' ') + "Linemaker");
  EXPECT_EQ(printed.lines[1], std::string(30, ' ') + "Linemaker");
  EXPECT_EQ(viewed.lines[2], std::string(26, ' ') + "Bets For Weekend Of 09/08/96");
  EXPECT_EQ(printed.lines[2], std::string(26, ' ') + "Picks For Weekend Of 09/08/96");
  EXPECT_EQ(viewed.lines[3], "");
  EXPECT_EQ(viewed.lines[4], "      Amount  Team Bet      Spread  Other Team    U/O  Spread  W/L/T");
  EXPECT_EQ(viewed.lines[5], "      ------  ---- ---      ------  ----- ----    ---  ------  -----");
  EXPECT_EQ(printed.lines[4], "                 Pick          Spread      Other Team     W/L/T");
  EXPECT_EQ(printed.lines[5], "                 ----          ------      ----- ----     -----");
  EXPECT_EQ(viewed.lines[6], std::string(12, ' ') + "No Bets For This Week...");
  EXPECT_EQ(printed.lines[6], std::string(12, ' ') + "No Picks For This Week...");
  EXPECT_EQ(StartReport(kYearToDateReport, true, 960908).lines[0], "Printing YTD Bets Report...");
  EXPECT_EQ(viewed.lastLine, 5);
  EXPECT_EQ(viewed.Rows(), 0);
}

// The expected rows are split by column. Side and totals rows share their first three columns and
// are both 66 characters long: a totals row has "vs." where the side row has the spread, and puts
// O or U and the line after the second team. Capitals mark the home team, whichever side was bet
// on. A push prints as T, a pick'em as +0.0, and an ungraded bet keeps its result column as
// blanks.
TEST(ReportLines, BetRows) {
  const auto names = Names();
  struct Case {
    const char* name;
    BetRecord bet;
    std::string row;
  } cases[] = {
      {"home favourite at -3.5, won", Bet(kSideBet, {.result = BetResult::kWon, .amount = 110}),
       "     "
       "   $110"
       "  "
       "CAROLINA     "
       " "
       "  -3.5"
       "  "
       "Detroit      "
       "            "
       "    W"},
      {"visitor at +3.5, lost",
       Bet(kSideBet, {.result = BetResult::kLost,
                      .team1 = 10,
                      .team2 = 5,
                      .team1Home = Team1Home::kVisitor,
                      .line = 35,
                      .amount = 25}),
       "     "
       "    $25"
       "  "
       "Detroit      "
       " "
       "  +3.5"
       "  "
       "CAROLINA     "
       "            "
       "    L"},
      {"over 41.5, push", Bet(kOverTotal, {.result = BetResult::kPush, .amount = 100}),
       "     "
       "   $100"
       "  "
       "CAROLINA     "
       "    vs.  "
       "Detroit      "
       "  O   "
       " +41.5"
       "    T"},
      {"under 38.0, not graded", Bet(kUnderTotal, {.amount = 32750}),
       "     "
       " $32750"
       "  "
       "MIAMI        "
       "    vs.  "
       "Cleveland    "
       "  U   "
       " +38.0"
       "     "},
      {"pick'em, no stake",
       Bet(kSideBet, {.team1 = 3, .team2 = 4, .team1Home = Team1Home::kVisitor, .line = 0, .amount = 0}),
       "     "
       "     $0"
       "  "
       "Cleveland    "
       " "
       "  +0.0"
       "  "
       "MIAMI        "
       "            "
       "     "},
  };
  for (const Case& c : cases) EXPECT_EQ(BetRow(c.bet, names), c.row) << c.name;

  // The columns sit under their headings.
  const std::string heading = StartReport(kBetsReport, false, 960908).lines[4];
  // Numbers are right-aligned, so the ends are compared: the start of "-3.5" plus 4 against the
  // start of "Spread" plus 6.
  const std::string team = BetRow(cases[0].bet, names), over = BetRow(cases[2].bet, names);
  EXPECT_EQ(team[heading.find("W/L/T") + 2], 'W');
  EXPECT_EQ(team.find("-3.5") + 4, heading.find("Spread") + 6);
  EXPECT_EQ(team.find("Detroit"), heading.find("Other Team"));
  EXPECT_EQ(over[heading.find("U/O") + 1], 'O');
  // The heading has "Spread" twice. A total's line belongs under the second one, hence rfind.
  EXPECT_EQ(over.find("41.5") + 4, heading.rfind("Spread") + 6);
}

TEST(ReportLines, PickRows) {
  const auto names = Names();
  const std::string lead(17, ' ');
  struct Case {
    const char* name;
    PickRecord pick;
    std::string row;
  } cases[] = {
      {"visitor at +7.0 lost 10 to 21", Pick(kVisitorPick, {.pickedScore = 10, .otherScore = 21}),
       lead + "Detroit      "
              " "
              "  +7.0"
              "  vs. "
              "CAROLINA     "
              "    L"},
      {"home at -3.0 won 24 to 17",
       Pick({.week = 2,
             .pickSide = PickSide::kHome,
             .pickedTeam = 5,
             .otherTeam = 10,
             .line = -30,
             .pickedScore = 24,
             .otherScore = 17}),
       lead + "CAROLINA     "
              " "
              "  -3.0"
              "  vs. "
              "Detroit      "
              "    W"},
      {"home at -7.0 pushed 21 to 14",
       Pick({.week = 2,
             .pickSide = PickSide::kHome,
             .pickedTeam = 4,
             .otherTeam = 3,
             .line = -70,
             .pickedScore = 21,
             .otherScore = 14}),
       lead + "MIAMI        "
              " "
              "  -7.0"
              "  vs. "
              "Cleveland    "
              "    T"},
      {"half point decides: +2.5 losing 17 to 20",
       Pick(kVisitorPick, {.pickedTeam = 3, .otherTeam = 4, .line = 25, .pickedScore = 17, .otherScore = 20}),
       lead + "Cleveland    "
              " "
              "  +2.5"
              "  vs. "
              "MIAMI        "
              "    L"},
      {"not graded", kVisitorPick,
       lead + "Detroit      "
              " "
              "  +7.0"
              "  vs. "
              "CAROLINA     "},
  };
  for (const Case& c : cases) EXPECT_EQ(PickRow(c.pick, names), c.row) << c.name;
  const std::string heading = StartReport(kPicksReport, false, 960908).lines[4];
  const std::string row = PickRow(cases[0].pick, names);
  // The letter sits under the middle of "W/L/T"; the names start where their headings do.
  EXPECT_EQ(row[heading.find("W/L/T") + 2], 'L');
  EXPECT_EQ(row.find("Detroit"), heading.find("Pick"));
  EXPECT_EQ(row.find("CAROLINA"), heading.find("Other Team"));
}

TEST(ReportLines, BetsOfTheWeekInFileOrderWithTheRecordsThatCanBeDeleted) {
  const auto names = Names();
  const std::vector<BetRecord> bets = {
      Bet(kSideBet, {.week = 1, .amount = 10}),                     // 1: another week
      Bet(kSideBet, {.amount = 20}),                                // 2: ungraded
      Bet(kSideBet, {.betType = BetType::kDeleted, .amount = 30}),  // 3: deleted
      Bet(kOverTotal, {.result = BetResult::kWon, .amount = 40}),   // 4: graded
      Bet(kUnderTotal, {.week = 3, .amount = 50}),                  // 5: another week
      Bet(kUnderTotal, {.amount = 60}),                             // 6: ungraded
  };
  Report r = BuildBetsReport(bets, 2, 960908, false, names);
  EXPECT_EQ(r.lastLine, 8);
  EXPECT_EQ(r.Rows(), 3);
  EXPECT_EQ(r.Line(6), BetRow(bets[1], names));
  EXPECT_EQ(r.Line(7), BetRow(bets[3], names));
  EXPECT_EQ(r.Line(8), BetRow(bets[5], names));
  EXPECT_EQ(r.Line(9), "");
  const int want[] = {0, 0, 0, 0, 0, 0, 2, 0, 6, 0};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(r.BetRecordOf(n), want[n]) << "line " << n;

  // Blanking keeps the row's length and its place, so the lines below keep their numbers, but it
  // drops the record: the same bet can't be chosen for deletion again.
  r.BlankLine(6);
  EXPECT_EQ(r.Line(6), std::string(BetRow(bets[1], names).size(), ' '));
  EXPECT_EQ(r.BetRecordOf(6), 0);
  EXPECT_EQ(r.lastLine, 8);

  const Report none = BuildBetsReport(bets, 4, 960922, false, names);
  EXPECT_EQ(none.lastLine, 5);
  EXPECT_EQ(none.Line(6), std::string(12, ' ') + "No Bets For This Week...");
  EXPECT_EQ(none.BetRecordOf(6), 0);
}

// The amount is the bet's place in the file, so a row shows which bet it holds. Even ones are won
// and odd ones ungraded.
TEST(ReportLines, AWeekOfMoreThan75BetsKeepsThemAll) {
  std::vector<BetRecord> bets;
  for (int i = 1; i <= 100; ++i)
    bets.push_back(Bet(kSideBet, {.result = i % 2 == 0 ? BetResult::kWon : BetResult::kNotGraded, .amount = i}));
  const Report r = BuildBetsReport(bets, 2, 960908, false, Names());
  EXPECT_EQ(r.Rows(), 100);
  EXPECT_EQ(r.lastLine, 105);
  EXPECT_NE(r.Line(105).find("$100"), std::string::npos);
  EXPECT_EQ(r.BetRecordOf(105), 0);   // graded
  EXPECT_EQ(r.BetRecordOf(104), 99);  // ungraded
  EXPECT_EQ(r.BetRecordOf(106), 0);
}

TEST(ReportLines, PicksOfTheWeekLeaveWithdrawnOnesOut) {
  const auto names = Names();
  const std::vector<PickRecord> picks = {
      Pick(kVisitorPick, {.pickedScore = 10, .otherScore = 21}),
      Pick({.week = 2, .pickSide = PickSide::kWithdrawn, .pickedTeam = 4, .otherTeam = 3}),
      Pick({.week = 1, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30}),
      Pick({.week = 2, .pickSide = PickSide::kHome, .pickedTeam = 4, .otherTeam = 3, .line = -70})};
  const Report r = BuildPicksReport(picks, 2, 960908, true, names);
  EXPECT_EQ(r.Rows(), 2);
  EXPECT_EQ(r.Line(6), PickRow(picks[0], names));
  EXPECT_EQ(r.Line(7), PickRow(picks[3], names));
  // A pick's row has no bet record behind it, so a deletion that goes by BetRecordOf finds nothing
  // here.
  EXPECT_EQ(r.BetRecordOf(6), 0);
  EXPECT_EQ(BuildPicksReport({}, 2, 960908, false, names).Line(6), std::string(12, ' ') + "No Picks For This Week...");
}

TEST(ReportLines, PrintoutHasOneLineEndMoreThanItsLinesAndEndsWithAFormFeed) {
  const Report none = StartReport(kBetsReport, true, 960908);
  const int count = none.lastLine + 1;
  const std::string text = PrintedReport(none.lines, count);
  EXPECT_EQ(text, none.lines[1] + "\r\n" + none.lines[2] + "\r\n" + "\r\n" + "\r\n" + none.lines[4] + "\r\n" +
                      none.lines[5] + "\r\n" + none.lines[6] + "\r\n\f");

  // Last line used n: n + 2 line ends, then the form feed and nothing after it.
  std::vector<BetRecord> bets(3, Bet(kSideBet, {.amount = 5}));
  const Report r = BuildBetsReport(bets, 2, 960908, true, Names());
  const std::string printed = PrintedReport(r.lines, r.lastLine + 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), r.lastLine + 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\r'), r.lastLine + 2);
  EXPECT_EQ(printed.substr(printed.size() - 5), "\r\n\r\n\f");  // the last row, one empty line, the form feed
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1);

  EXPECT_EQ(PrintedLine(r.lines, 3, 9), "\r\n\r\n");
  EXPECT_EQ(PrintedLine(r.lines, 2, 9), r.lines[2] + "\r\n");
}

// Covers the way from records written to a season file back to equal records, for bets and for
// picks.
TEST(ReportLines, RecordsAreReadFromTheFilesIgnoringAPartialLastOne) {
  test::TempDir dir;
  {
    // The block ends the writing SeasonFile objects before the bets file is read and rewritten as
    // plain bytes below.
    SeasonFile bets;
    ASSERT_TRUE(bets.Open(dir.path(), kBetsFile, true, true));
    ASSERT_TRUE(bets.AppendBet(Bet(kSideBet, {.amount = 110})));
    ASSERT_TRUE(bets.AppendBet(Bet(kOverTotal, {.result = BetResult::kLost, .amount = 100})));
    SeasonFile picks;
    ASSERT_TRUE(picks.Open(dir.path(), kPicksFile, true, true));
    ASSERT_TRUE(picks.AppendPick(Pick(kVisitorPick, {.pickedScore = 10, .otherScore = 21})));
  }
  // Seven bytes are too few for a record, as if an append had been cut short. The reader must
  // still return the two whole bets and make no third one from the rest.
  dir.Write(kBetsFile, dir.Read(kBetsFile) + std::string(7, '\x01'));
  SeasonFile bets, picks, missing;
  ASSERT_TRUE(bets.Open(dir.path(), kBetsFile, false));
  ASSERT_TRUE(picks.Open(dir.path(), kPicksFile, false));
  const auto b = ReadAllBets(bets);
  ASSERT_EQ(b.size(), 2u);
  // Compares the whole record, so the fields the test leaves at their defaults must come back
  // unchanged too.
  EXPECT_EQ(b[1], Bet(kOverTotal, {.result = BetResult::kLost, .amount = 100}));
  const auto p = ReadAllPicks(picks);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], Pick(kVisitorPick, {.pickedScore = 10, .otherScore = 21}));
  EXPECT_FALSE(missing.Open(dir.path(), "NOSUCH.DAT", false));
  // A file that could not be opened reads as having no records, so a report on it comes out as an
  // empty week instead of failing.
  EXPECT_TRUE(ReadAllBets(missing).empty());
}

}  // namespace
}  // namespace lm

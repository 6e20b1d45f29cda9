// `linemaker card`: a real week of 1996 checked game by game against
// `rate --spread --total`, and the command's faults.
#include "support/classic_season.h"
#include "cli/card_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/rate_command.h"
#include "database/totals_lines.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::ImportSampleSeason;
using test::TempDir;

struct CardRun {
  int status;
  std::string out, err;
};

CardRun Card(const std::vector<std::string>& args, int32_t today = 961006) {
  std::ostringstream out, err;
  const int status = RunCard(args, out, err, today);
  return {status, out.str(), err.str()};
}

// name=value fields of a `rate` line.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> f;
  std::istringstream in(line);
  for (std::string w; in >> w;) f[w.substr(0, w.find('='))] = w.substr(w.find('=') + 1);
  return f;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::string f;
    std::istringstream l(line);
    while (std::getline(l, f, ',')) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

TEST(WeekCard, ARealWeekAgreesWithRateGameByGame) {
  // 1996 imported with results and closing lines through week 9: the card of
  // week 9, every game rated again by `rate` with the stored lines given as
  // --spread and --total.
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 9));
  const CardRun run = Card({"--data", dir, "--week", "9", "--csv", tmp.File("card.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = CsvRows(tmp.Read("card.csv"));
  ASSERT_GE(rows.size(), 14u);  // the header and 13 games or more
  EXPECT_EQ(rows[0].size(), 22u);  // the card's 14 and the games file's eight results
  int sidePlays = 0, totalsPlays = 0, graded = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& c = rows[i];
    ASSERT_EQ(c.size(), 22u) << i;
    SCOPED_TRACE(c[1] + " at " + c[2]);
    std::ostringstream out, err;
    ASSERT_EQ(RunRate({"--data", dir, "--week", "9", "--spread", c[3], "--total", c[8], c[2], c[1]}, out, err, 961006),
              0)
        << err.str();
    const auto f = Fields(out.str());
    EXPECT_EQ(c[0], "9");
    EXPECT_EQ(c[4], std::to_string(std::stoi(f.at("homePtsYd")) - std::stoi(f.at("visitorPtsYd"))));
    EXPECT_EQ(c[5], std::to_string(std::stoi(f.at("homeSumAvg")) - std::stoi(f.at("visitorSumAvg"))));
    EXPECT_EQ(c[6], f.at("sidePlay"));
    EXPECT_EQ(c[9], f.at("projectedTotal"));
    std::string totals = f.at("totalsPlay");
    for (char& ch : totals) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(c[10], totals);
    // The edges, from rate's figures.
    const double spread = std::stod(c[3]), line = std::stod(c[8]);
    if (c[6] != "none") {
      const double a = std::abs(std::stoi(c[4]) + spread), b = std::abs(std::stoi(c[5]) + spread);
      EXPECT_DOUBLE_EQ(std::stod(c[7]), std::min(a, b));
      ++sidePlays;
      EXPECT_FALSE(c[12].empty());  // week 9's results are in
    } else {
      EXPECT_EQ(c[7], "");
      EXPECT_EQ(c[12], "");
    }
    if (c[10] != "none") {
      EXPECT_DOUBLE_EQ(std::stod(c[11]), std::abs(std::stoi(c[9]) - line));
      ++totalsPlays;
    }
    graded += !c[12].empty();
  }
  EXPECT_GT(sidePlays, 5);
  EXPECT_GT(totalsPlays, 5);
  // The sheet ends with the week's record.
  EXPECT_NE(run.out.find("\nWeek 9 so far: sides "), std::string::npos) << run.out;
  EXPECT_EQ(graded, sidePlays);

  // Week 10 (no results or lines imported): no line (NL), so no side play,
  // no totals line, no results.
  const CardRun next = Card({"--data", dir, "--week", "10", "--csv", tmp.File("next.csv")});
  ASSERT_EQ(next.status, 0) << next.err;
  for (const auto& c : CsvRows(tmp.Read("next.csv"))) {
    if (c[0] == "week") continue;
    EXPECT_EQ(c[3], "");
    EXPECT_EQ(c[6], "none");
    EXPECT_EQ(c[8], "");
    EXPECT_EQ(c[10], "none");
    EXPECT_EQ(c[12] + c[13], "");
  }
}

// Without --week the date decides inside the season; outside it (a season
// of an earlier year, the summer before) the week is the first without
// results, for `card` and for `rate`, which says so on standard error.
TEST(WeekCard, TodayOutsideTheSeasonTakesTheFirstWeekWithoutResults) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 6));
  struct Case {
    int32_t today;
    int week;
    bool said;  // rate names the week on standard error
  };
  const Case cases[] = {{961006, 6, false}, {961020, 8, false}, {270102, 7, true}, {960701, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    const CardRun card = Card({"--data", dir}, c.today);
    ASSERT_EQ(card.status, 0) << card.err;
    EXPECT_EQ(card.out.rfind("Week " + std::to_string(c.week) + " card,", 0), 0u) << card.out.substr(0, 40);
    std::ostringstream out, err;
    ASSERT_EQ(RunRate({"--data", dir, "1", "2"}, out, err, c.today), 0) << err.str();
    EXPECT_EQ(out.str().rfind("week=" + std::to_string(c.week) + " ", 0), 0u) << out.str();
    if (c.said)
      EXPECT_EQ(err.str().rfind("linemaker rate: rating week " + std::to_string(c.week) + ", the first without results", 0), 0u)
          << err.str();
    else
      EXPECT_EQ(err.str(), "");
  }
}

TEST(WeekCard, Faults) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 3));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string usage = "usage: linemaker card [--data DIR] [--week W|next] [--min-edge E] [--csv FILE]\n";
  const Case cases[] = {
      {{"--data", dir, "--week", "21"},
       1,
       "linemaker card: week 21 has no games (its playoff teams have not been entered); give another with --week W\n"},
      {{"--data", tmp.path()},
       1,
       "linemaker card: " + tmp.path() +
           " holds no season (no SCHEDyyP.DAT); make one with linemaker init or linemaker import\n"},
      {{"--data", dir, "--week", "4", "--csv", tmp.path() + "/none/card.csv"},
       1,
       "linemaker card: Cannot write " + tmp.path() + "/none/card.csv: No such file or directory\n"},
      {{"--data", dir, "--week", "22"}, 2, "linemaker card: --week needs a week from 1 to 21, not '22'\n" + usage},
      {{"--data"}, 2, "linemaker card: option '--data' needs a value (DIR)\n" + usage},
      {{"--week", "3", "--week", "4"}, 2, "linemaker card: option '--week' is given twice\n" + usage},
      {{"extra"}, 2, "linemaker card: unexpected argument 'extra'\n" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const CardRun run = Card(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // A lines file that cannot be read: named, exit 1.
  std::filesystem::remove(dir + "/" + kTotalsLinesFile);
  std::filesystem::create_directory(dir + "/" + kTotalsLinesFile);
  CardRun run = Card({"--data", dir, "--week", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("linemaker card: cannot read " + dir + "/" + kTotalsLinesFile + ": ", 0), 0u) << run.err;
  // A season without the file has no totals lines.
  std::filesystem::remove(dir + "/" + kTotalsLinesFile);
  run = Card({"--data", dir, "--week", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Week 3 so far: sides "), std::string::npos);
  EXPECT_NE(run.out.find(", totals 0-0-0 -\n"), std::string::npos) << run.out;
  // Without --week, the week of today's date: 6 October 1996 is week 6.
  run = Card({"--data", dir});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Week 6 card, 10/06/96: ", 0), 0u) << run.out;
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

TEST(WeekCard, NextWeekAndAMinimumEdge) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 9));  // 1996 with its lines and results through week 9
  // --week next: the first week without results, whatever today is.
  const CardRun next = Card({"--data", dir, "--week", "next"}, 980101);
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out.rfind("Week 10 card, ", 0), 0u) << next.out;

  // Week 9 with its closing lines: a minimum edge keeps the games and their
  // lines, and shows only the plays at or above it.
  const CardRun all = Card({"--data", dir, "--week", "9", "--csv", "-"});
  const CardRun some = Card({"--data", dir, "--week", "9", "--csv", "-", "--min-edge", "3"});
  ASSERT_EQ(all.status, 0) << all.err;
  ASSERT_EQ(some.status, 0) << some.err;
  const auto before = CsvRows(all.out), after = CsvRows(some.out);
  ASSERT_EQ(before.size(), after.size());
  int plays = 0, kept = 0;
  for (size_t i = 1; i < before.size(); ++i) {
    SCOPED_TRACE(before[i][1] + " at " + before[i][2]);
    ASSERT_GE(before[i].size(), 12u);
    ASSERT_GE(after[i].size(), 12u);
    for (size_t col : {0, 1, 2, 3, 4, 5, 8, 9}) EXPECT_EQ(before[i][col], after[i][col]);  // lines and margins
    for (const auto& [play, edge] : {std::pair{6, 7}, std::pair{10, 11}}) {
      const size_t p = static_cast<size_t>(play), e = static_cast<size_t>(edge);
      if (before[i][p] != "none") ++plays;
      if (after[i][p] == "none") continue;
      ++kept;
      EXPECT_EQ(after[i][p], before[i][p]);
      EXPECT_GE(std::stod(after[i][e]), 3.0);
    }
  }
  EXPECT_LT(kept, plays);
  const CardRun text = Card({"--data", dir, "--week", "9", "--min-edge", "3"});
  EXPECT_NE(text.out.find("Plays of an edge of 3 points or more only."), std::string::npos) << text.out;
  EXPECT_EQ(Card({"--data", dir, "--min-edge", "0"}).status, 2);
}

}  // namespace
}  // namespace lm

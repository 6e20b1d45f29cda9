#include "cli/rate_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/shipped_season.h"
#include "support/run_command.h"
#include "support/season_fixture.h"

namespace lm {
namespace {

using test::FixtureGame;
using test::SeasonFixture;
using test::TempDir;

// What one run left behind. The status starts at -1, which none of the tests expects, so a result
// that was never filled in cannot pass for a success.
struct Result {
  int status = -1;
  std::string out, err;
  std::vector<std::string> lines;
};

// The date is YYMMDD as an integer. The default, 961001, falls between the dates of week 5
// (960929) and week 6 (961006) in the named example, so tests that mean week 5 must pass --week,
// --today or another system date.
Result Rate(const std::vector<std::string>& args, int32_t systemToday = 961001) {
  std::ostringstream out, err;
  Result r;
  r.status = RunRate(args, out, err, systemToday);
  r.out = out.str();
  r.err = err.str();
  std::istringstream lines(r.out);
  // getline drops the newline, so output of one line gives exactly one element and empty output
  // gives none.
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

// The worked example's season with names and the dates of weeks 1..6.
SeasonFixture NamedExample() {
  // The dates are needed wherever the command works out the week from today. The two names that
  // begin with "N.Y." are there on purpose: they make "n.y." ambiguous while "n.y. g" still names
  // one team. Renaming either breaks the tests of name lookup.
  SeasonFixture f = test::WorkedExample();
  const char* dates[] = {"960901", "960908", "960915", "960922", "960929", "961006"};
  for (int w = 1; w <= 6; ++w) f.WeekDate(w, dates[w - 1]);
  f.TeamName(5, "Carolina");
  f.TeamName(10, "Detroit");
  f.TeamName(18, "N.Y. Giants");
  f.TeamName(19, "N.Y. Jets");
  return f;
}

// A week 3 game without results.
FixtureGame Played3(int visitor, int home) {
  // Only the week and the teams are set; the other fields keep the fixture's defaults.
  FixtureGame g;
  g.week = 3, g.visitor = visitor, g.home = home;
  return g;
}

// The whole line for team 10 at team 5 in week 5 with 4 games used. Several tests compare against
// it in full, so a change to a field's name, order or rounding shows up in all of them.
constexpr const char* kExampleLine =
    "week=5 visitor=10 home=5 homePtsYd=33 visitorPtsYd=20 homeSumAvg=32 visitorSumAvg=21 homeGames=4 "
    "visitorGames=4 homeNetTurnovers=6 visitorNetTurnovers=-2 projectedTotal=47 homeFieldPoints=3 "
    "visitorName=Detroit homeName=Carolina";

TEST(RateCommand, BadArgumentsSayWhatIsWrongThenTheUsage) {
  TempDir dir;
  NamedExample().WriteTo(dir);
  const std::string d = dir.path();
  struct Case {
    std::vector<std::string> args;
    std::string why;  // the first line, after "linemaker rate: "
  };
  // Some cases fix how words are split. After "--", the word "--all" is a team, hence "1 was
  // given". "--week" is not taken as the value of --data, but "-15.3" is taken as the value of
  // --spread and then refused, because it is not a whole or half point. Teams are compared after
  // lookup: "carolina" and "05" are both team 5. The date 1996-02-30 has the right form but is no
  // real day, as February 1996 had 29.
  const Case cases[] = {
      {{"--data", d}, "expected two teams, HOME VISITOR (or --all), but 0 were given"},
      {{"--data", d, "5"}, "expected two teams, HOME VISITOR (or --all), but 1 was given"},
      {{"--data", d, "5", "10", "3"}, "expected two teams, HOME VISITOR (or --all), but 3 were given"},
      {{"--data", d, "--all", "5"}, "--all rates every game of the week and takes no teams, but '5' was given"},
      {{"--data", d, "5", "10", "--week"}, "option '--week' needs a value (W|next)"},
      {{"--data", "--week", "5", "5", "10"}, "option '--data' needs a value (DIR), but the next word is '--week'"},
      {{"--data", d, "--week=0", "5", "10"}, "--week needs a week from 1 to 21 or next, not '0'"},
      {{"--data", d, "--", "--all"}, "expected two teams, HOME VISITOR (or --all), but 1 was given"},
      {{"--data", d, "--week", "0", "5", "10"}, "--week needs a week from 1 to 21 or next, not '0'"},
      {{"--data", d, "--week", "22", "5", "10"}, "--week needs a week from 1 to 21 or next, not '22'"},
      {{"--data", d, "--week", "5x", "5", "10"}, "--week needs a week from 1 to 21 or next, not '5x'"},
      {{"--data", d, "--games", "0", "5", "10"},
       "--games needs a number of games from 4 to 11, as \"Previous Games Used...\" offers, not '0'"},
      {{"--data", d, "--games", "3", "5", "10"},
       "--games needs a number of games from 4 to 11, as \"Previous Games Used...\" offers, not '3'"},
      {{"--data", d, "--games", "12", "5", "10"},
       "--games needs a number of games from 4 to 11, as \"Previous Games Used...\" offers, not '12'"},
      {{"--data", d, "--games", "many", "5", "10"},
       "--games needs a number of games from 4 to 11, as \"Previous Games Used...\" offers, not 'many'"},
      {{"--data", d, "--last-year", "yes", "5", "10"}, "--last-year takes on or off, not 'yes'"},
      {{"--data", d, "--today", "1996-13-01", "5", "10"}, "--today needs a real date as YYYY-MM-DD, not '1996-13-01'"},
      {{"--data", d, "--today", "96-09-01", "5", "10"}, "--today needs a real date as YYYY-MM-DD, not '96-09-01'"},
      {{"--data", d, "--today", "1996-02-30", "5", "10"}, "--today needs a real date as YYYY-MM-DD, not '1996-02-30'"},
      {{"--data", d, "--today", "1996-09-31", "5", "10"}, "--today needs a real date as YYYY-MM-DD, not '1996-09-31'"},
      {{"--data", d, "--colour", "5", "10"}, "unknown option '--colour'"},
      {{"--data", d, "--week", "5", "0", "10"}, "team '0' is not a team number from 1 to 30"},
      {{"--data", d, "--week", "5", "5", "31"}, "team '31' is not a team number from 1 to 30"},
      {{"--data", d, "--week", "5", "Nowhere", "10"},
       "team 'Nowhere' is neither a team number 1..30, a team's code nor the beginning of a team's name"},
      {{"--data", d, "--week", "5", "n.y.", "10"},
       "team 'n.y.' is ambiguous: it could be N.Y. Giants (18) or N.Y. Jets (19)"},
      {{"--data", d, "--week", "5", "Carolina Panthers", "10"},
       "team 'Carolina Panthers' is neither a team number 1..30, a team's code nor the beginning of a team's name"},
      {{"--data", d, "--week", "5", "5", "5"}, "'5' and '5' are the same team (5); a team cannot play itself"},
      {{"--data", d, "--week", "5", "carolina", "05"},
       "'carolina' and '05' are the same team (5); a team cannot play itself"},
      {{"--data", d, "--spread", "x", "5", "10"},
       "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5, not "
       "'x'"},
      {{"--data", d, "--spread", "100", "5", "10"},
       "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5, not "
       "'100'"},
      {{"--data", d, "--spread", "-15.3", "5", "10"},
       "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5, not "
       "'-15.3'"},
      {{"--data", d, "--spread", "-3.25", "5", "10"},
       "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5, not "
       "'-3.25'"},
      {{"--data", d, "--spread", "99.6", "5", "10"},
       "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5, not "
       "'99.6'"},
      {{"--data", d, "--total", "-40", "5", "10"},
       "--total needs the totals line in points, a whole or half point from 0 to 99.5, such as 41.5, not '-40'"},
      {{"--data", d, "--total", "41.2", "5", "10"},
       "--total needs the totals line in points, a whole or half point from 0 to 99.5, such as 41.5, not '41.2'"},
      {{"--data", d, "--total", "100", "5", "10"},
       "--total needs the totals line in points, a whole or half point from 0 to 99.5, such as 41.5, not '100'"},
      {{"--data", d, "--all", "--spread", "-3"},
       "--spread and --total are the lines of one game; they do not go with --all"},
  };
  // Standard error is compared whole, so a second complaint or a missing usage line fails. The
  // joined arguments name the failing case in the message.
  for (const Case& c : cases) {
    const Result r = Rate(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_EQ(r.err, "linemaker rate: " + c.why + "\n" + UsageLine(kRateSyntax) + "\n") << joined;
  }
}

TEST(RateCommand, NoSuchSeasonDirectoryAsTheProgramSaysIt) {
  TempDir dir;
  dir.Write("plain", "not a directory");
  // One path does not exist and the other is a plain file; both get the same words. Unlike other
  // errors with exit 2, this one is not followed by the usage line.
  for (const std::string& d : {dir.path() + "/nope", dir.path() + "/plain"}) {
    const Result r = Rate({"--data", d, "--week", "5", "5", "10"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "linemaker rate: no such season directory: " + d + "\n");
  }
}

TEST(RateCommand, FailuresToReadExitOne) {
  TempDir empty;
  Result r = Rate({"--data", empty.path(), "--week", "5", "5", "10"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("holds no season (no SCHEDyyP.DAT)"), std::string::npos) << r.err;
  // The first newline is also the last character, so the message is a single line.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);

  TempDir noLastSeason;
  // Passing false leaves out last season's file, and the error must name that file.
  NamedExample().WriteTo(noLastSeason, false);
  r = Rate({"--data", noLastSeason.path(), "--week", "5", "5", "10"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("STATS95P.DAT"), std::string::npos) << r.err;
}

TEST(RateCommand, OneGameByNumberOrName) {
  TempDir dir;
  NamedExample().WriteTo(dir);
  // The first word is the home team. Leading zeros, letter case, a shortened name and trailing
  // blanks must all lead to teams 5 and 10, and so to the same line.
  for (const auto& teams : std::vector<std::pair<std::string, std::string>>{
           {"5", "10"}, {"carolina", "DETROIT"}, {"Carolina", "det"}, {"05", "Detroit  "}}) {
    const Result r = Rate({"--data", dir.path(), "--week", "5", "--games", "4", teams.first, teams.second});
    EXPECT_EQ(r.status, 0) << teams.first << " " << r.err;
    EXPECT_EQ(r.lines, std::vector<std::string>{kExampleLine}) << teams.first;
    EXPECT_EQ(r.err, "");
  }
  // An exact name wins over a longer one it begins; a unique beginning names a team.
  const Result jets = Rate({"--data", dir.path(), "--week", "5", "--games", "4", "n.y. jets", "n.y. g"});
  EXPECT_EQ(jets.status, 0) << jets.err;
  ASSERT_EQ(jets.lines.size(), 1u);
  // The home team is given first but the visitor is printed first: "n.y. jets" (19) is home and
  // "n.y. g" (18) the visitor.
  EXPECT_EQ(jets.lines[0].rfind("week=5 visitor=18 home=19 ", 0), 0u) << jets.lines[0];
}

TEST(RateCommand, DefaultsFollowTheProgram) {
  TempDir dir;
  NamedExample().WriteTo(dir);
  // CONFIG.DAT record 4 holds 4 games; today before week 5's date makes it week 5.
  dir.Write("CONFIG.DAT", std::string("\x03\x00\x64\x00\x00\x00\x04\x00\x00\x00", 10));
  // September 25 lies after week 4's date (960922) and before week 5's (960929). No --games is
  // given, so the 4 games of the expected line come from CONFIG.DAT.
  Result r = Rate({"--data", dir.path(), "--today", "1996-09-25", "5", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines, std::vector<std::string>{kExampleLine});
  // The system date when no --today is given (the day of week 5's games).
  r = Rate({"--data", dir.path(), "5", "10"}, 960929);
  // A date equal to a week's own date still belongs to that week.
  EXPECT_EQ(r.lines, std::vector<std::string>{kExampleLine}) << r.err;

  // Without CONFIG.DAT the program's 11 games; week 5 tops them up from last season.
  TempDir plain;
  NamedExample().WriteTo(plain);
  // Four games of this season come before week 5, so 7 of the 11 are last season's. With
  // --last-year off only the 4 remain, although the limit is still 11.
  r = Rate({"--data", plain.path(), "--week", "5", "5", "10"});
  ASSERT_EQ(r.lines.size(), 1u) << r.err;
  EXPECT_NE(r.lines[0].find(" homeGames=11 visitorGames=11 "), std::string::npos) << r.lines[0];
  // ... unless last year's games are switched off.
  r = Rate({"--data", plain.path(), "--week", "5", "--last-year", "off", "5", "10"});
  ASSERT_EQ(r.lines.size(), 1u) << r.err;
  EXPECT_NE(r.lines[0].find(" homeGames=4 visitorGames=4 "), std::string::npos) << r.lines[0];
  // From week 6 they are off by default: the five earlier games only.
  r = Rate({"--data", plain.path(), "--week", "6", "5", "10"});
  ASSERT_EQ(r.lines.size(), 1u) << r.err;
  EXPECT_NE(r.lines[0].find(" homeGames=5 visitorGames=5 "), std::string::npos) << r.lines[0];
  // After the last stored week date the week is the first without results
  // (the fixture's regular season is played: the first playoff week).
  r = Rate({"--data", plain.path(), "--today", "1996-10-07", "5", "10"});
  ASSERT_EQ(r.lines.size(), 1u) << r.err;
  EXPECT_EQ(r.lines[0].rfind("week=18 ", 0), 0u) << r.lines[0];
  // ... and standard error says so, and how to ask for another week.
  EXPECT_EQ(r.err,
            "linemaker rate: rating week 18, the first without results: today (1996-10-07) is outside the "
            "season's week dates (1996-09-01 to 1996-10-06); give another week with --week W or a date with "
            "--today YYYY-MM-DD\n");
  // A date within the season, or a week given, is no news.
  EXPECT_EQ(Rate({"--data", plain.path(), "--today", "1996-10-06", "5", "10"}).err, "");
  // Week 21 has no date in this fixture, yet nothing is reported: the notice is for a week worked
  // out from today, not for one the user asked for.
  EXPECT_EQ(Rate({"--data", plain.path(), "--week", "21", "5", "10"}).err, "");
}

TEST(RateCommand, RefusesDatesStartUpRefuses) {
  TempDir dir;
  NamedExample().WriteTo(dir);
  // 1995-04-20 is the last day refused; the end of this test shows 1995-04-21 accepted. The pair
  // pins the limit to the day.
  for (const char* today : {"1995-04-20", "1980-01-01"}) {
    const Result r = Rate({"--data", dir.path(), "--today", today, "5", "10"});
    EXPECT_EQ(r.status, 1) << today;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
  // Dates are compared whole, so this century's dates are accepted: after
  // every week date the week is the first without results.
  const Result now = Rate({"--data", dir.path(), "5", "10"}, 260101);
  // As a plain number 260101 is less than 960901 and would fall before the season. Reading week 18
  // here shows that it was taken as 2026, after every week date.
  EXPECT_EQ(now.status, 0) << now.err;
  EXPECT_EQ(now.out.rfind("week=18 ", 0), 0u) << now.out;
  EXPECT_EQ(Rate({"--data", dir.path(), "--today", "2001-09-01", "5", "10"}).status, 0);
  EXPECT_EQ(Rate({"--data", dir.path(), "--today", "1995-04-21", "5", "10"}).status, 0);
  // A given week needs no date.
  EXPECT_EQ(Rate({"--data", dir.path(), "--week", "5", "5", "10"}, 260101).status, 0);
}

TEST(RateCommand, AllGamesOfTheWeekInVisitorOrder) {
  SeasonFixture f;
  // Week 3 (slot 2): 7 at 2, 12 at 1, 3 at 9, each in both teams' blocks,
  // and a damaged record naming team 40, in team 6's block only: no game.
  const FixtureGame games[] = {Played3(7, 2), Played3(12, 1), Played3(3, 9)};
  // Each game is stored twice, under the visitor and under the home team, and the listing must
  // print it once. These six records and the damaged one must come to three lines.
  for (const FixtureGame& g : games) {
    f.Game(g.visitor, 2, g);
    f.Game(g.home, 2, g);
  }
  f.Game(6, 2, Played3(40, 6));
  // Week 19: the first game entered, the second not yet.
  FixtureGame playoff;
  playoff.week = 19, playoff.visitor = 4, playoff.home = 8, playoff.homeSpread = 1000;
  f.PlayoffGame(19, 1, playoff);
  // Only the week is set, with no teams, so this second playoff game must not be listed.
  FixtureGame unset;
  unset.week = 19;
  f.PlayoffGame(19, 2, unset);
  TempDir dir;
  f.WriteTo(dir);

  Result r = Rate({"--data", dir.path(), "--week", "3", "--all"});
  EXPECT_EQ(r.status, 0) << r.err;
  // ASSERT rather than EXPECT, because the lines below index the vector and must not run when it
  // is shorter.
  ASSERT_EQ(r.lines.size(), 3u) << r.out;
  // No team has a game to rate from: last season's file holds only zeroed
  // records, which are no games.
  EXPECT_EQ(r.lines[0].rfind("week=3 visitor=3 home=9 ratings=none", 0), 0u) << r.lines[0];
  EXPECT_EQ(r.lines[1].rfind("week=3 visitor=7 home=2 ratings=none", 0), 0u) << r.lines[1];
  // The games were entered with visitors 7, 12 and 3 and come out as 3, 7 and 12, so the order is
  // by visitor number and not by entry. A game without ratings is still listed, and the status
  // stays 0.
  EXPECT_EQ(r.lines[2].rfind("week=3 visitor=12 home=1 ratings=none", 0), 0u) << r.lines[2];

  r = Rate({"--data", dir.path(), "--week", "19", "--all"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u) << r.out;
  // Neither team has a game with results in the fixture.
  EXPECT_EQ(r.lines[0], "week=19 visitor=4 home=8 ratings=none visitorName= homeName=");
}

TEST(RateCommand, AllOnTheShippedSeason) {
  TempDir dir;
  const std::string season = dir.path() + "/season";
  std::string error;
  ASSERT_TRUE(WriteShippedSeason(season, &error)) << error;
  // The shipped season has no results of its own yet: from week 6 on the
  // ratings need last season's games switched on.
  for (int week : {1, 9}) {
    const Result r = Rate({"--data", season, "--week", std::to_string(week), "--last-year", "on", "--all"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Thirteen games take 26 of the 30 teams, which leaves room for four on a bye.
    ASSERT_GE(r.lines.size(), 13u) << r.out;  // 30 teams, at most a few byes
    std::set<int> teams;
    int lastVisitor = 0;
    for (const std::string& line : r.lines) {
      int w = 0, visitor = 0, home = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "week=%d visitor=%d home=%d", &w, &visitor, &home), 3) << line;
      EXPECT_EQ(w, week);
      // Strictly greater, starting from 0, checks the order and also that no visitor appears
      // twice.
      EXPECT_GT(visitor, lastVisitor) << line;
      lastVisitor = visitor;
      // insert reports false for a number already in the set, so a team that plays twice in one
      // week fails here, whether as visitor or as home.
      EXPECT_TRUE(teams.insert(visitor).second && teams.insert(home).second) << line;
      EXPECT_EQ(line.find("ratings=none"), std::string::npos) << line;
      // Nothing has been played before week 1, so all 11 games must come from last season.
      if (week == 1) {
        EXPECT_NE(line.find(" homeGames=11 visitorGames=11 "), std::string::npos) << line;
      }
    }
  }
}

TEST(RateCommand, RunsFromTheProgram) {
  const std::string program = std::string(LM_BINARY_DIR) + "/linemaker";
  TempDir dir;
  NamedExample().WriteTo(dir);
  // 2>&1 puts standard error into the captured text, so a stray warning breaks the exact
  // comparison below.
  const std::string command = program + " rate --data '" + dir.path() + "' --week 5 --games 4 5 10 2>&1";
  std::string out;
  EXPECT_EQ(test::RunCommand(command, &out), 0) << out;
  EXPECT_EQ(out, std::string(kExampleLine) + "\n");
  // On POSIX std::system returns a wait status with the exit code in its second byte, hence the
  // shift by 8. Here --games has no value, which is bad usage, exit 2.
  EXPECT_EQ(std::system((program + " rate --games 2>/dev/null").c_str()) >> 8, 2);
}

}  // namespace
}  // namespace lm

// `linemaker rate` on damaged season directories, on a week without games,
// and with the lines given: the plays the Picks command would recommend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/rate_command.h"
#include "support/season_fixture.h"

namespace lm {
namespace {

using test::SeasonFixture;
using test::TempDir;

struct Result {
  int status = -1;
  std::string out, err;
};

Result Rate(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Result r;
  r.status = RunRate(args, out, err, 961001);
  r.out = out.str();
  r.err = err.str();
  return r;
}

SeasonFixture Named() {
  SeasonFixture f = test::WorkedExample();
  f.TeamName(5, "Carolina");
  f.TeamName(10, "Detroit");
  f.TeamName(18, "N.Y. Giants");
  return f;
}

// The worked example rates home 5 against visitor 10 in week 5 (4 games) as
// homePtsYd=33 visitorPtsYd=20 homeSumAvg=32 visitorSumAvg=21 projectedTotal=47.
const std::vector<std::string> kWeekFive = {"--week", "5", "--games", "4", "5", "10"};

TEST(RateErrors, EachDamageNamesTheFileAndExitsOne) {
  struct Case {
    const char* what;
    void (*plant)(const TempDir&);
    std::string message;  // part of the one line on standard error
  };
  const Case cases[] = {
      {"schedule as a directory",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("SCHED96P.DAT"));
         std::filesystem::create_directory(d.File("SCHED96P.DAT"));
       },
       "SCHED96P.DAT: it is a directory, not a file"},
      {"schedule linked to /dev/zero",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("SCHED96P.DAT"));
         std::filesystem::create_symlink("/dev/zero", d.File("SCHED96P.DAT"));
       },
       "SCHED96P.DAT: it is not a regular file"},
      {"schedule as a FIFO",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("SCHED96P.DAT"));
         ASSERT_EQ(::mkfifo(d.File("SCHED96P.DAT").c_str(), 0644), 0);
       },
       "SCHED96P.DAT: it is not a regular file"},
      {"empty schedule", [](const TempDir& d) { d.Write("SCHED96P.DAT", ""); },
       "SCHED96P.DAT is 0 bytes long; its layout (515 records of 24 bytes) needs 12360: the file is damaged"},
      {"schedule a byte short", [](const TempDir& d) { d.Write("SCHED96P.DAT", std::string(12359, '\0')); },
       "SCHED96P.DAT is 12359 bytes long"},
      {"last season short", [](const TempDir& d) { d.Write("STATS95P.DAT", std::string(100, '\0')); },
       "STATS95P.DAT is 100 bytes long; its layout (486 records of 24 bytes) needs 11664"},
      {"teams as a directory",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("TEAMS96P.DAT"));
         std::filesystem::create_directory(d.File("TEAMS96P.DAT"));
       },
       "TEAMS96P.DAT: it is a directory, not a file"},
      {"settings as a directory", [](const TempDir& d) { std::filesystem::create_directory(d.File("CONFIG.DAT")); },
       "CONFIG.DAT: it is a directory, not a file"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Named().WriteTo(dir);
    c.plant(dir);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data", dir.path(), "--week", "5", "5", "10"},
          std::vector<std::string>{"--data", dir.path(), "--week", "5", "--all"},
          std::vector<std::string>{"--data", dir.path(), "--week", "5", "Carolina", "Detroit"}}) {
      const Result r = Rate(args);
      EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
      EXPECT_EQ(r.out, "") << c.what;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
      EXPECT_EQ(r.err.rfind("linemaker rate: ", 0), 0u) << c.what << ": " << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
    }
  }
}

TEST(RateErrors, DamagedSettingsKeepTheRatingsOn) {
  // Games used outside 4..11 in CONFIG.DAT take the program's 11.
  for (const int stored : {0, 3, 12, -1}) {
    TempDir dir;
    Named().WriteTo(dir);
    std::string config(10, '\0');
    config[6] = static_cast<char>(stored & 0xFF);
    config[7] = static_cast<char>((stored >> 8) & 0xFF);
    dir.Write("CONFIG.DAT", config);
    const Result r = Rate({"--data", dir.path(), "--week", "5", "5", "10"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" homeGames=11 visitorGames=11 "), std::string::npos) << stored << ": " << r.out;
  }
}

TEST(RateErrors, ZeroedAndDamagedRecordsAreNoGames) {
  // Team 5's last season is zeroed (as a short file reads), but for one
  // record naming team 31: none of them is a game, so the top-up from last
  // season finds nothing for it. Team 10's is intact.
  SeasonFixture f = Named();
  for (int s = 0; s < 16; ++s) f.LastSeasonGame(5, s, test::FixtureGame{});
  test::FixtureGame damaged = test::Spoiler(12, 5, 31);
  damaged.visitor = 31;
  f.LastSeasonGame(5, 15, damaged);
  TempDir dir;
  f.WriteTo(dir);
  const Result r = Rate({"--data", dir.path(), "--week", "5", "5", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" homeGames=4 visitorGames=11 "), std::string::npos) << r.out;
}

TEST(RateErrors, AWeekWithoutGamesSaysSo) {
  TempDir dir;
  Named().WriteTo(dir);
  // No team of the fixture plays in week 6; no playoff teams are entered.
  Result r = Rate({"--data", dir.path(), "--week", "6", "--all"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "linemaker rate: week 6 has no games; give another with --week W\n");
  r = Rate({"--data", dir.path(), "--week", "21", "--all"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "linemaker rate: week 21 has no games (its playoff teams have not been entered); give another with "
            "--week W\n");
}

TEST(RatePlays, SideAndTotalsAsThePicksCommandDecides) {
  TempDir dir;
  Named().WriteTo(dir);
  struct Case {
    std::string spread, total;
    std::string plays;  // the fields at the end of the line
  };
  // Home margins: 13 by points per yard, 11 by sum/average; total 47.
  const Case cases[] = {
      {"-3", "45.5", " sidePlay=home totalsPlay=Over"},     // both cover: 10 and 8
      {"-12", "50", " sidePlay=none totalsPlay=Under"},     // 1 and -1: the methods disagree
      {"-11", "47", " sidePlay=none totalsPlay=none"},      // 2 and 0 (0 is the visitor's); the total is the line
      {"-13.5", "0", " sidePlay=visitor totalsPlay=none"},  // -0.5 and -2.5; a line of 0 is none
      {"+2.5", "47.5", " sidePlay=home totalsPlay=Under"},
      {"", "41", " totalsPlay=Over"},
      {"-14", "", " sidePlay=visitor"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--data", dir.path()};
    if (!c.spread.empty()) args.insert(args.end(), {"--spread", c.spread});
    if (!c.total.empty()) args.insert(args.end(), {"--total", c.total});
    args.insert(args.end(), kWeekFive.begin(), kWeekFive.end());
    const Result r = Rate(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tail = " visitorName=Detroit homeName=Carolina" + c.plays + "\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << c.spread << " " << c.total << ": " << r.out;
    EXPECT_EQ(r.out.rfind("week=5 visitor=10 home=5 homePtsYd=33 ", 0), 0u) << r.out;
  }
  // Without ratings there is no play either.
  const Result none =
      Rate({"--data", dir.path(), "--week", "5", "--last-year", "off", "--spread", "-3", "--total", "40", "18", "10"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out,
            "week=5 visitor=10 home=18 ratings=none visitorName=Detroit homeName=N.Y._Giants sidePlay=none "
            "totalsPlay=none\n");
}

}  // namespace
}  // namespace lm

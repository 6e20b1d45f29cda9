// A real week through "Picks...": the 1996 season imported from the sample
// data with results through week 11, every game of week 12 given its closing
// spread and totals line through the screens, then the stored spreads, the
// figures shown and the pick records checked against the ratings of the
// same week (what `linemaker rate` prints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "support/classic_season.h"
#include "database/import.h"
#include "database/week_schedule.h"
#include "picks/team_statistics.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "shell/command_line.h"
#include "support/bet_and_pick_files.h"
#include "support/records.h"
#include "support/sample_season.h"

namespace lm::test {
namespace {

struct CsvGame {
  int visitor = 0, home = 0;
  std::string spread, total;  // as the sportsbook closed them, in points
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string x; std::getline(in, x, ',');) f.push_back(x);
  return f;
}

// The games of a week of 1996 from the sample data, in the visitors' order.
std::vector<CsvGame> WeekOf1996(int week) {
  std::ifstream in(std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv");
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> head = Split(line);
  auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  std::vector<CsvGame> games;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Split(line);
    if (f.size() < head.size() || f[col("season")] != "1996" || std::stoi(f[col("week")]) != week) continue;
    games.push_back(
        {std::stoi(f[col("visitor")]), std::stoi(f[col("home")]), f[col("home_spread")], f[col("total_line")]});
  }
  std::sort(games.begin(), games.end(), [](const CsvGame& a, const CsvGame& b) { return a.visitor < b.visitor; });
  return games;
}

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> v;
  std::stringstream in(text);
  for (int x; in >> x;) v.push_back(x);
  return v;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first run of scripts/run.sh: 1996 with results through week 5 and
// --week next start in week 6, with last year's games off.
TEST(PicksRealWeek, WeekNextStartsInTheFirstWeekWithoutResults) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 5));
  Program p(dir);
  p.SetToday(2026, 12, 24);  // long after the season: the date alone would give week 21
  const CommandLine cl = ParseCommandLine({"--week", "next"});
  ASSERT_EQ(cl.error, "");
  p.state.options.week = cl.options.week;
  p.state.options.weekWithoutResults = cl.options.weekWithoutResults;
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.state.season.CurrentWeek, 6);
  EXPECT_FALSE(p.state.season.UseLastYearStats);
}

TEST(PicksRealWeek, Week12Of1996TypedInAndCheckedAgainstTheRatings) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  std::string error;
  ASSERT_TRUE(ImportSampleSeason(dir, 11));
  const std::vector<CsvGame> games = WeekOf1996(12);
  ASSERT_EQ(games.size(), 15u);

  Program p(dir);
  p.SetToday(1996, 11, 12);
  ASSERT_TRUE(p.Start());
  ProgramState& st = p.state;
  st.season.CurrentWeek = 12;
  st.settings.PreviousGamesUsed = 8;
  st.season.UseLastYearStats = false;
  st.settings.AutoVig = true;
  st.settings.VigRate = 100;
  ScriptedConsole& con = p.con;
  con.Alt('a').Named("Enter");
  for (size_t i = 0; i < games.size(); ++i) {
    if (i > 0) con.Named("Down");
    con.Named("Enter");
    TypeNumber(con, games[i].spread);
    TypeNumber(con, games[i].total);
    con.Type("y").Snap().Type("n");
  }
  con.Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), games.size());

  const RatingInputs inputs{12, 8, false};
  std::vector<PickRecord> expectedPicks;
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(dir, kScheduleFile, false));
  for (size_t i = 0; i < games.size(); ++i) {
    const CsvGame& g = games[i];
    const Shot& shot = p.shots[i];
    const std::string visitorName = st.season.TeamNames[g.visitor];
    const std::string homeName = Upper(st.season.TeamNames[g.home]);
    SCOPED_TRACE(visitorName + " at " + homeName);
    const double spread = std::stod(g.spread), total = std::stod(g.total);
    const auto tenths = static_cast<int16_t>(std::lround(spread * 10));

    // Both copies of the game hold the closing spread.
    for (int team : {g.visitor, g.home}) {
      const int slot = FindGameSlot(sched, kClassicShape, team, 12);
      ASSERT_GE(slot, 0);
      EXPECT_EQ(sched.ReadGame(GameRecordNumber(team, slot)).homeSpread, tenths) << team;
    }

    const auto r = RateMatchup(dir, kClassicShape, g.home, g.visitor, inputs, &error);
    ASSERT_TRUE(r.has_value()) << error;
    // The table: visitor above, home team in capitals, the rate figures.
    EXPECT_EQ(shot.Text(15, 11, 13), visitorName);
    EXPECT_EQ(shot.Text(16, 11, 13), homeName);
    EXPECT_EQ(Numbers(shot.Text(15, 24, 43)),
              (std::vector<int>{r->visitorPtsYd, r->visitorSumAvg, r->visitorGames, r->visitorNetTurnovers}));
    EXPECT_EQ(Numbers(shot.Text(16, 24, 43)),
              (std::vector<int>{r->homePtsYd, r->homeSumAvg, r->homeGames, r->homeNetTurnovers}));

    // The side: both methods must agree; a margin of 0 is the visitor's.
    const bool ptsYdHome = r->homePtsYd - r->visitorPtsYd + spread > 0;
    const bool sumAvgHome = r->homeSumAvg - r->visitorSumAvg + spread > 0;
    const std::string play = shot.Text(18, 11, 47);
    if (ptsYdHome == sumAvgHome) {
      const int picked = ptsYdHome ? g.home : g.visitor;
      const std::string name = ptsYdHome ? homeName : st.season.TeamNames[g.visitor];
      EXPECT_EQ(play.substr(0, 7 + name.find_last_not_of(' ') + 1),
                "Play:  " + name.substr(0, name.find_last_not_of(' ') + 1));
      EXPECT_EQ(play.substr(39), "PSR: ???");
      expectedPicks.push_back(Pick({.week = 12,
                                    .pickSide = ptsYdHome ? PickSide::kHome : PickSide::kVisitor,
                                    .pickedTeam = picked,
                                    .otherTeam = picked == g.home ? g.visitor : g.home,
                                    .line = ptsYdHome ? tenths : -tenths,
                                    .gamesUsed = 8}));
    } else {
      EXPECT_EQ(play, "Play:  None                            PSR:  0 ");
    }
    // The totals play against the closing line.
    const std::string totalsPlay = r->projectedTotal > total   ? "    (Play Over) "
                                   : r->projectedTotal < total ? "    (Play Under)"
                                                               : "    (No Play)";
    const std::string head =
        " U/O: " + std::string(r->projectedTotal >= 0 ? " " : "") + std::to_string(r->projectedTotal) + totalsPlay;
    EXPECT_EQ(shot.Text(20, 11, static_cast<int>(head.size())), head);
    EXPECT_EQ(shot.Text(20, 50, 7), "HFA:  3");
  }
  // One pick for each game with a play, in the order the games were rated.
  EXPECT_EQ(ReadPicks(dir), expectedPicks);
  EXPECT_FALSE(expectedPicks.empty());
}

}  // namespace
}  // namespace lm::test

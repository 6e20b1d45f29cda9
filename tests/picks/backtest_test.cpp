// The backtest: a hand-made season whose plays and results are worked out
// below, the real 1995-96 season checked game by game against `linemaker
// rate` on a season imported only up to the week before, and the command's
// usage, input and output faults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/backtest_command.h"
#include "cli/rate_command.h"
#include "database/import.h"
#include "database/week_schedule.h"
#include "picks/backtest.h"
#include "picks/backtest_output.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::ImportSampleSeason;

// ---- A hand-made season ----
//
// Both seasons are a round robin cut short: in week w (1..16) of each season
// round w-1 of the circle method is played (team 30 against team w, and the
// pairs w+k against w-k for k = 1..14, counted round 1..29); week 17 is every
// team's bye. Every game has the same figures for both sides: 20 points, 100
// rushing and 200 passing yards, 1 turnover. Only the points of some games of
// 1996's week 2 differ, and week 2 is the week replayed, so none of them
// reaches a rating.
//
// Any game of week 2 with N games used (last year's games on in week 2) is
// rated from N games a team, all alike (own = allowed = 20 points, 300 yards,
// 1 turnover a game), with the 3 points of home field import gives:
//   turnover averages 1, 1, 1, 1: edge 0.
//   expected yards (300N + 300N) / 2N = 300 for both teams.
//   visitor Pts/Yd = round(20N x 300 / 300N + .5) = round(20.5) = 20 (ties to even);
//   home Pts/Yd = 20 + 3 = 23.
//   Sum/Avg: r = (1 + (1 + 1)) / 3 = 1, visitor round(40N / 2N) = 20, home round(20 + 3) = 23.
//   total = round((0 + 3 + 80N) / 2N) = 40 for N = 4 (40.375), 5 (40.3) and 11 (40.14).
// So both methods see the home team 3 points better: the home side is played
// when 3 + spread > 0, the visitor otherwise (a sum of 0 goes to the visitor);
// the totals play is over below 40 and under above it.
//
// Week 2 of 1996 (round 2): 30 at 2, then k = 1..14: 3 at 1, 4 at 29, 5 at 28,
// 6 at 27, 7 at 26, 8 at 25, 9 at 24, ..., 16 at 17. The games given lines:
//   A 30 at 2,  spread -2.5, total 39.5, 20-24: home (0.5); 24 - 2.5 - 20 = 1.5 W.  over; 44 W.
//   B 3 at 1,   spread -3,   total 43,   20-23: visitor (0); 20 + 3 - 23 = 0 P.    under; 43 P.
//   C 4 at 29,  spread -3.5, total 40,   17-27: visitor; 17 + 3.5 - 27 = -6.5 L.  40 = 40: no totals play.
//   D 5 at 28,  spread 0,    total 38.5, 13-10: home (3); 10 + 0 - 13 = -3 L.     over; 23 L.
//   E 6 at 27,  no spread,   total 41,   20-14: no side graded.                    under; 34 W.
//   F 7 at 26,  spread +1,   no total,   21-20: home (4); 20 + 1 - 21 = 0 P.      no totals graded.
//   G 8 at 25,  spread -1,   total 40.5, no results: home and under, not graded.
//   The other eight games have neither a spread nor a totals line.
// Side plays: A W, B P, C L, D L, F P: 1-2-2, 33.3 %; not graded: 9 without a
// spread, 1 without a result. Totals: A W, B P, D L, E W: 2-1-1, 66.7 %, C no
// play; 9 without a totals line, 1 without a result.
// Units at 5.0 % vig (a loss costs 1.05): side 1 - 2.10 = -1.10, totals
// 2 - 1.05 = +0.95; at 10 %: -1.20 and +0.90. Break-even at 5 %: 1.05 / 2.05 = 51.2 %.
struct Override {
  int visitor, home;
  std::string spread, total;
  std::string visitorPoints, homePoints;  // "" and "": no results at all
};

const std::vector<Override> kWeekTwo = {
    {30, 2, "-2.5", "39.5", "20", "24"}, {3, 1, "-3", "43", "20", "23"}, {4, 29, "-3.5", "40", "17", "27"},
    {5, 28, "0", "38.5", "13", "10"},    {6, 27, "", "41", "20", "14"},  {7, 26, "1", "", "21", "20"},
    {8, 25, "-1", "40.5", "", ""},
};

// Team 3's name needs quoting in a CSV.
const char* const kQuotedName = "Akron, \"A\"";

std::string TeamsCsv() {
  std::string csv = "number,name,division\n";
  for (int t = 1; t <= 30; ++t) {
    const std::string name = t == 3 ? "\"Akron, \"\"A\"\"\"" : "Team " + std::to_string(t);
    csv += std::to_string(t) + "," + name + "," + std::to_string((t - 1) / 5 + 1) + "\n";
  }
  return csv;
}

// blankTeam: a team whose 1996 games of weeks 1..3 get no results.
std::string GamesCsv(const std::vector<Override>& weekTwo, int blankTeam = 0) {
  std::string csv =
      "season,week,date,visitor,home,visitor_points,visitor_rush_yards,visitor_pass_yards,visitor_turnovers,"
      "home_points,home_rush_yards,home_pass_yards,home_turnovers,home_spread,total_line\n";
  for (int season : {1995, 1996}) {
    for (int week = 1; week <= 16; ++week) {
      const int r = week - 1;
      std::vector<std::pair<int, int>> games = {{30, week}};
      for (int k = 1; k <= 14; ++k) games.push_back({(r + k) % 29 + 1, (r - k + 29) % 29 + 1});
      for (auto [visitor, home] : games) {
        std::string spread = "-3", total = "41", vp = "20", hp = "20", stats = "100,200,1";
        if (season == 1996 && week == 2) {
          spread = total = "";
          for (const Override& o : weekTwo)
            if (o.visitor == visitor && o.home == home) {
              spread = o.spread, total = o.total, vp = o.visitorPoints, hp = o.homePoints;
              if (vp.empty() && hp.empty()) stats = ",,";
            }
        }
        if (season == 1996 && week <= 3 && (visitor == blankTeam || home == blankTeam)) vp = hp = "", stats = ",,";
        char date[40];
        std::snprintf(date, sizeof date, "%d-%02d-%02d", season, 9 + (week - 1) / 4, 1 + 7 * ((week - 1) % 4));
        csv += std::to_string(season) + "," + std::to_string(week) + "," + date + "," + std::to_string(visitor) + "," +
               std::to_string(home) + "," + vp + "," + stats + "," + hp + "," + stats + "," + spread + "," + total +
               "\n";
      }
    }
  }
  return csv;
}

BacktestSeason HandSeason() {
  ImportInput in{"games.csv", GamesCsv(kWeekTwo), "teams.csv", TeamsCsv(), 0};
  BacktestSeason season;
  std::string error;
  EXPECT_TRUE(BuildBacktestSeason(in, &season, &error)) << error;
  return season;
}

const BacktestGame* Find(const BacktestResult& r, int gamesUsed, int week, int visitor) {
  for (const BacktestGame& g : r.games)
    if (g.gamesUsed == gamesUsed && g.week == week && g.game.visitor == visitor) return &g;
  return nullptr;
}

TEST(Backtest, HandMadeWeekIsRatedPlayedAndGradedAsWorkedOut) {
  const BacktestSeason season = HandSeason();
  EXPECT_EQ(season.thisYear, 1996);
  EXPECT_EQ(season.lastYear, 1995);
  EXPECT_EQ(season.names[3], kQuotedName);

  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = o.lastWeek = 2;
  o.vig = 50;
  const BacktestResult r = RunBacktest(season, o);
  ASSERT_EQ(r.settings.size(), 2u);
  EXPECT_EQ(r.games.size(), 30u);  // 15 games, two settings

  const MatchupRatings expected{23, 20, 23, 20, 4, 4, 0, 0, 40, 3};
  struct Case {
    int visitor;
    bool sidePlay, home;
    Outcome side;
    TotalsPlay totals;
    Outcome totalsOutcome;
  };
  const Case cases[] = {
      {30, true, true, Outcome::kWin, TotalsPlay::kOver, Outcome::kWin},            // A
      {3, true, false, Outcome::kPush, TotalsPlay::kUnder, Outcome::kPush},         // B
      {4, true, false, Outcome::kLoss, TotalsPlay::kNone, Outcome::kNoPlay},        // C
      {5, true, true, Outcome::kLoss, TotalsPlay::kOver, Outcome::kLoss},           // D
      {6, false, false, Outcome::kNoLine, TotalsPlay::kUnder, Outcome::kWin},       // E
      {7, true, true, Outcome::kPush, TotalsPlay::kNone, Outcome::kNoLine},         // F
      {8, true, true, Outcome::kNoResult, TotalsPlay::kUnder, Outcome::kNoResult},  // G
      {9, false, false, Outcome::kNoLine, TotalsPlay::kNone, Outcome::kNoLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("visitor " + std::to_string(c.visitor));
    const BacktestGame* g = Find(r, 4, 2, c.visitor);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->ratings.has_value());
    EXPECT_EQ(*g->ratings, expected);
    EXPECT_TRUE(g->lastYearStats);
    EXPECT_EQ(g->sideOutcome, c.side);
    if (c.side != Outcome::kNoLine) {
      EXPECT_EQ(g->side.play, c.sidePlay);
      EXPECT_EQ(g->side.home, c.home);
    }
    EXPECT_EQ(g->totals, c.totals);
    EXPECT_EQ(g->totalsOutcome, c.totalsOutcome);
  }

  for (const SettingSummary& s : r.settings) {
    SCOPED_TRACE("games used " + std::to_string(s.gamesUsed));
    EXPECT_EQ(s.side, (PlayTally{1, 2, 2, 0, 9, 0, 1, 1000 - 2 * 1050}));
    EXPECT_EQ(s.totals, (PlayTally{2, 1, 1, 1, 9, 0, 1, 2000 - 1050}));
    ASSERT_EQ(s.sideByWeek.size(), 1u);
    EXPECT_EQ(s.sideByWeek[0], s.side);
  }

  const std::string table = BacktestTable(season, o, r);
  EXPECT_NE(table.find("Backtest of the 1996 season (last season 1995), week 2: 15 games\n"), std::string::npos)
      << table;
  EXPECT_NE(table.find("Games used 4-5, last year's stats in weeks 1-5 (auto), vig 5.0 %, home field 3\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("Not graded: 9 without a spread, 9 without a totals line, 1 without a result\n"),
            std::string::npos)
      << table;
  // 1-2: p = 1/3, n = 3, z^2/n = 1.28053: centre (.33333 + .64027) / 2.28053 = .42692, half-width
  // 1.96 sqrt(.07407 + .10671) / 2.28053 = .36543: 6.1 to 79.2. 2-1: centre .57308, the same half-width.
  EXPECT_NE(
      table.find(
          "\n    4       1-2-2  33.3% (6.1-79.2)    -1.10       0       2-1-1 66.7% (20.8-93.9)    +0.95       1\n"
          "    5       1-2-2  33.3% (6.1-79.2)    -1.10       0       2-1-1 66.7% (20.8-93.9)    +0.95       1\n"),
      std::string::npos)
      << table;
  EXPECT_NE(table.find("a loss -1.05, a push 0. Break-even at 5.0 % vig: 51.2 %\n"), std::string::npos) << table;
}

TEST(Backtest, CsvHasOneQuotedRowPerGameAndSetting) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 2;
  const std::string csv = BacktestCsv(season, RunBacktest(season, o));
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    lines.push_back(line.substr(0, line.size() - 1));
  }
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0],
            "games_used,week,visitor,home,home_spread,total_line,homePtsYd,visitorPtsYd,homeSumAvg,visitorSumAvg,"
            "projectedTotal,side_play,side_result,totals_play,totals_result,side_edge,totals_edge");
  auto row = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.compare(0, start.size(), start) == 0) return l;
    return std::string("(no row starting " + start + ")");
  };
  // In visitor order: B (3 at 1) comes first, A (30 at 2) last. Both methods
  // see the home team 3 points better, so a side play's edge is |3 + spread|
  // and a totals play's |40 - line|.
  EXPECT_EQ(lines[1], "11,2,\"Akron, \"\"A\"\"\",Team 1,-3,43,23,20,23,20,40,visitor,P,under,P,0,3");
  EXPECT_EQ(lines[15], "11,2,Team 30,Team 2,-2.5,39.5,23,20,23,20,40,home,W,over,W,0.5,0.5");
  EXPECT_EQ(row("11,2,Team 4,"), "11,2,Team 4,Team 29,-3.5,40,23,20,23,20,40,visitor,L,none,,0.5,");
  EXPECT_EQ(row("11,2,Team 5,"), "11,2,Team 5,Team 28,0,38.5,23,20,23,20,40,home,L,over,L,3,1.5");
  EXPECT_EQ(row("11,2,Team 6,"), "11,2,Team 6,Team 27,,41,23,20,23,20,40,none,,under,W,,1");
  EXPECT_EQ(row("11,2,Team 7,"), "11,2,Team 7,Team 26,1,,23,20,23,20,40,home,P,none,,4,");
  EXPECT_EQ(row("11,2,Team 8,"), "11,2,Team 8,Team 25,-1,40.5,23,20,23,20,40,home,,under,,2,0.5");
}

TEST(Backtest, GamesWithoutAnEarlierGameAreCountedApart) {
  // The 1996 games of weeks 1..3 of team 1 are given no results; from week 4
  // on with last year's games off, team 1 has nothing to be rated from.
  // Week 4 is round 4: 30 at 4, then 5 at 3, 6 at 2, 7 at 1, ...
  ImportInput input{"games.csv", GamesCsv(kWeekTwo, 1), "teams.csv", TeamsCsv(), 0};
  BacktestSeason season;
  std::string error;
  ASSERT_TRUE(BuildBacktestSeason(input, &season, &error)) << error;
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 4;
  o.lastYear = LastYearMode::kOff;
  const BacktestResult r = RunBacktest(season, o);
  const BacktestGame* g = Find(r, 11, 4, 7);  // 7 at 1
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->game.home, 1);
  EXPECT_FALSE(g->lastYearStats);
  EXPECT_FALSE(g->ratings.has_value());
  EXPECT_EQ(g->sideOutcome, Outcome::kUnrated);
  EXPECT_EQ(g->totalsOutcome, Outcome::kUnrated);
  EXPECT_EQ(r.settings[0].side.unrated, 1);
  EXPECT_NE(BacktestTable(season, o, r).find("Games used 11: 1 games without ratings"), std::string::npos);
  EXPECT_NE(BacktestCsv(season, r).find("11,4,Team 7,Team 1,-3,41,,,,,,none,,none,,,\r\n"), std::string::npos);
}

TEST(Backtest, NaiveRulesOnTheHandMadeWeek) {
  // The games of week 2 with a line and a result, from the home side:
  //   A -2.5, 20-24: home 24 - 2.5 - 20 = 1.5 W (the favourite); 44 over 39.5 W.
  //   B -3,   20-23: 0, P for every side rule;                   43 on 43 P.
  //   C -3.5, 17-27: home 6.5 W (the favourite);                 44 over 40 W.
  //   D 0,    13-10: home -3 L, visitor W; a pick'em: neither
  //               favourite nor underdog;                        23 under 38.5.
  //   F +1,   21-20: home 20 + 1 - 21 = 0 P (the visitor is the favourite); no total.
  //   E (no spread) 20-14: 34 under 41.   G has lines but no result.
  // Home: A W, B P, C W, D L, F P = 2-1-2; visitor the mirror 1-2-2;
  // favourite A W, B P, C W, F P = 2-0-2 (D no play); underdog 0-2-2;
  // over A W, B P, C W, D L, E L = 2-2-1; under 2-2-1.
  // At 5 % vig: home 2 - 1.05 = .95, visitor 1 - 2.10, favourite 2,
  // underdog -2.10, over and under 2 - 2.10 = -.10.
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = o.lastWeek = 2;
  o.vig = 50;
  const BacktestResult r = RunBacktest(season, o);
  const std::array<PlayTally, kNaiveRules> expected = {
      PlayTally{2, 1, 2, 0, 9, 0, 1, 950},  PlayTally{1, 2, 2, 0, 9, 0, 1, -1100},
      PlayTally{2, 0, 2, 1, 9, 0, 1, 2000}, PlayTally{0, 2, 2, 1, 9, 0, 1, -2100},
      PlayTally{2, 2, 1, 0, 9, 0, 1, -100}, PlayTally{2, 2, 1, 0, 9, 0, 1, -100},
  };
  for (int rule = 0; rule < kNaiveRules; ++rule)
    EXPECT_EQ(r.naive[static_cast<size_t>(rule)], expected[static_cast<size_t>(rule)])
        << NaiveRuleName(static_cast<NaiveRule>(rule));
  const std::string table = BacktestTable(season, o, r);
  EXPECT_NE(table.find("\nalways favourite       2-0-2 100.0% (34.2-100.0)    +2.00\n"), std::string::npos) << table;
  EXPECT_NE(table.find("\nalways under           2-2-1 50.0% (15.0-85.0)    -0.10\n"), std::string::npos) << table;
}

TEST(Backtest, EdgeBucketsAddUpToTheTotals) {
  // Hand-made week 2 (11 games used): side edges |3 + spread| are A .5 W,
  // B 0 P, C .5 L, D 3 L, F 4 P; totals edges |40 - line| A .5 W, B 3 P,
  // D 1.5 L, E 1 W.
  const BacktestSeason hand = HandSeason();
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 2;
  o.byEdge = true;
  const BacktestResult h = RunBacktest(hand, o);
  const SettingSummary& s = h.settings.at(0);
  EXPECT_EQ(s.sideByEdge[0], (PlayTally{1, 1, 1, 0, 0, 0, 0, 1000 - 1100}));
  EXPECT_EQ(s.sideByEdge[1], PlayTally{});
  EXPECT_EQ(s.sideByEdge[2], (PlayTally{0, 1, 1, 0, 0, 0, 0, -1100}));
  EXPECT_EQ(s.totalsByEdge[0], (PlayTally{1, 0, 0, 0, 0, 0, 0, 1000}));
  EXPECT_EQ(s.totalsByEdge[1], (PlayTally{1, 1, 0, 0, 0, 0, 0, 1000 - 1100}));
  EXPECT_EQ(s.totalsByEdge[2], (PlayTally{0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_NE(BacktestTable(hand, o, h).find("By edge (points between the model and the line):\n"), std::string::npos);

  // On the real season, for every setting, the buckets add up to the totals.
  const std::string data = LM_SAMPLE_DATA_DIR;
  ImportInput in;
  in.gamesName = data + "/games-1995-1996.csv";
  in.teamsName = data + "/teams-1996.csv";
  std::string error;
  BacktestSeason season;
  ASSERT_TRUE(ReadInputFile(in.gamesName, in.gamesText, &error) && ReadInputFile(in.teamsName, in.teamsText, &error) &&
              BuildBacktestSeason(in, &season, &error))
      << error;
  o = BacktestOptions{};
  o.firstGamesUsed = 4;
  const BacktestResult r = RunBacktest(season, o);
  for (const SettingSummary& set : r.settings) {
    SCOPED_TRACE("games used " + std::to_string(set.gamesUsed));
    for (const auto& [total, buckets] :
         {std::pair{&set.side, &set.sideByEdge}, std::pair{&set.totals, &set.totalsByEdge}}) {
      PlayTally sum;
      for (const PlayTally& b : *buckets) {
        sum.wins += b.wins, sum.losses += b.losses, sum.pushes += b.pushes, sum.milliUnits += b.milliUnits;
        EXPECT_EQ(b.noPlay + b.noLine + b.unrated + b.noResult, 0);
      }
      EXPECT_EQ(sum.wins, total->wins);
      EXPECT_EQ(sum.losses, total->losses);
      EXPECT_EQ(sum.pushes, total->pushes);
      EXPECT_EQ(sum.milliUnits, total->milliUnits);
      EXPECT_GT((*buckets)[3].wins, 0);  // every bucket is used on a real season
      EXPECT_GT((*buckets)[0].wins + (*buckets)[0].losses, 0);
    }
  }
}

TEST(Backtest, LastYearModesFollowTheProgram) {
  struct Case {
    LastYearMode mode;
    int week;
    bool on;
  };
  const Case cases[] = {{LastYearMode::kAuto, 1, true}, {LastYearMode::kAuto, 5, true}, {LastYearMode::kAuto, 6, false},
                        {LastYearMode::kOff, 3, true},  {LastYearMode::kOff, 4, false}, {LastYearMode::kOn, 17, true}};
  for (const Case& c : cases) EXPECT_EQ(UsesLastYear(c.mode, c.week), c.on) << c.week;
}

TEST(Backtest, NumbersAsWritten) {
  EXPECT_EQ(UnitsText(0), "0.00");
  EXPECT_EQ(UnitsText(-1100), "-1.10");
  EXPECT_EQ(UnitsText(16300), "+16.30");
  EXPECT_EQ(UnitsText(-1005), "-1.01");  // halves away from zero
  EXPECT_EQ(UnitsText(-4), "0.00");
  EXPECT_NEAR(BreakEvenPercent(100), 52.381, 0.001);
  EXPECT_NEAR(BreakEvenPercent(0), 50.0, 1e-9);
  EXPECT_EQ(PointsText(-35), "-3.5");
  EXPECT_EQ(PointsText(30), "3");
  EXPECT_EQ(PointsText(0), "0");
  EXPECT_EQ(PointsText(-5), "-0.5");
  EXPECT_EQ(PointsText(385), "38.5");
  EXPECT_EQ(CsvField("Dallas"), "Dallas");
  EXPECT_EQ(CsvField("A, B"), "\"A, B\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField("cr\r"), "\"cr\r\"");
  EXPECT_EQ(CsvField(""), "");
}

TEST(Backtest, ChartHasALinePerSettingAndKindWithItsLegend) {
  const BacktestSeason season = HandSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 5;
  o.firstWeek = 1, o.lastWeek = 3;
  o.vig = 50;
  const std::string svg = BacktestChartSvg(season, o, RunBacktest(season, o));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  size_t lines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u);  // two settings, side and totals
  for (const char* text : {">4 games<", ">5 games<", "Side plays", "Totals plays", ">units<", ">week<", ">3<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  // Each line starts at 0 before the first week and has a point per week.
  const size_t first = svg.find("points=\"");
  const std::string points = svg.substr(first + 8, svg.find('"', first + 8) - first - 8);
  EXPECT_EQ(std::count(points.begin(), points.end(), ','), 4);

  // The legend: each setting's W-L-P, win rate and final units (week 2 as worked out above).
  o.firstWeek = 2;
  o.lastWeek = 2;
  const std::string week2 = BacktestChartSvg(season, o, RunBacktest(season, o));
  EXPECT_NE(week2.find(">side 1-2-2 33.3% -1.10</text>"), std::string::npos) << week2;
  EXPECT_NE(week2.find(">totals 2-1-1 66.7% +0.95</text>"), std::string::npos) << week2;
}

// ---- The real season ----

std::vector<std::string> RateLines(const std::string& dir, int week, int games, bool lastYear) {
  std::ostringstream out, err;
  EXPECT_EQ(RunRate({"--data", dir, "--all", "--week", std::to_string(week), "--games", std::to_string(games),
                     "--last-year", lastYear ? "on" : "off"},
                    out, err, 960901),
            0)
      << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  // The ratings only: the team names that follow them are rate's own.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find(" visitorName=")));
  return lines;
}

std::string RatingLine(const BacktestGame& b) {
  std::ostringstream s;
  s << "week=" << b.week << " visitor=" << b.game.visitor << " home=" << b.game.home;
  if (!b.ratings) return s.str() + " ratings=none";
  const MatchupRatings& r = *b.ratings;
  s << " homePtsYd=" << r.homePtsYd << " visitorPtsYd=" << r.visitorPtsYd << " homeSumAvg=" << r.homeSumAvg
    << " visitorSumAvg=" << r.visitorSumAvg << " homeGames=" << r.homeGames << " visitorGames=" << r.visitorGames
    << " homeNetTurnovers=" << r.homeNetTurnovers << " visitorNetTurnovers=" << r.visitorNetTurnovers
    << " projectedTotal=" << r.projectedTotal << " homeFieldPoints=" << r.homeFieldPoints;
  return s.str();
}

BacktestSeason RealSeason() {
  const std::string data = LM_SAMPLE_DATA_DIR;
  ImportInput in;
  in.gamesName = data + "/games-1995-1996.csv";
  in.teamsName = data + "/teams-1996.csv";
  std::string error;
  BacktestSeason season;
  EXPECT_TRUE(ReadInputFile(in.gamesName, in.gamesText, &error) && ReadInputFile(in.teamsName, in.teamsText, &error) &&
              BuildBacktestSeason(in, &season, &error))
      << error;
  return season;
}

TEST(BacktestRealSeason, AgreesWithRateOnASeasonKnownOnlyUpToTheWeekBefore) {
  // The program in week W knows the results of weeks 1..W-1 only: each week
  // is rated by `rate` on a season imported with results through W-1, and
  // the backtest (which holds the whole season) must agree game by game.
  const BacktestSeason season = RealSeason();
  struct Case {
    int week, games;
    LastYearMode mode;
  };
  const Case cases[] = {{1, 11, LastYearMode::kAuto}, {3, 6, LastYearMode::kOff}, {5, 11, LastYearMode::kAuto},
                        {6, 8, LastYearMode::kAuto},  {9, 4, LastYearMode::kOn},  {12, 11, LastYearMode::kAuto},
                        {17, 10, LastYearMode::kOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE("week " + std::to_string(c.week));
    test::TempDir tmp;
    const std::string dir = tmp.path() + "/season";
    ASSERT_TRUE(ImportSampleSeason(dir, c.week - 1));
    BacktestOptions o;
    o.firstGamesUsed = o.lastGamesUsed = c.games;
    o.firstWeek = o.lastWeek = c.week;
    o.lastYear = c.mode;
    const BacktestResult r = RunBacktest(season, o);
    std::vector<std::string> mine;
    for (const BacktestGame& b : r.games) mine.push_back(RatingLine(b));
    const std::vector<std::string> rated = RateLines(dir, c.week, c.games, UsesLastYear(c.mode, c.week));
    EXPECT_GE(rated.size(), 12u);
    EXPECT_EQ(mine, rated);
  }
}

TEST(BacktestRealSeason, GamesOfWeekEightPlayedAndGradedByHand) {
  // Week 8, 11 games, last year's games off (auto from week 6). The ratings
  // are those `rate --week 8 --games 11 --last-year off` prints (checked
  // against rate above); the plays and results are worked out from the rows:
  //   1996,8,...,2,Atlanta,8,Dallas,28,...,32,...,-15,43: Pts/Yd 31-14 = 17,
  //     17 - 15 = 2 home; Sum/Avg 28-18 = 10, 10 - 15 = -5 visitor: no side
  //     play. Total 45 > 43: over; 28 + 32 = 60: W.
  //   1996,8,...,3,Baltimore,9,Denver,34,...,45,...,-11,44: 30-19 = 11 and
  //     35-24 = 11, both 11 - 11 = 0: the visitor, Baltimore +11;
  //     34 + 11 - 45 = 0: P. Total 47 > 44: over; 79: W.
  //   1996,8,...,4,Buffalo,19,N.Y. Jets,25,...,22,...,7,37.5: 20-15 + 7 = 12
  //     and 25-13 + 7 = 19: the Jets +7; 22 + 7 - 25 = 4: W. Total 38 > 37.5:
  //     over; 47: W.
  const BacktestSeason season = RealSeason();
  BacktestOptions o;
  o.firstWeek = o.lastWeek = 8;
  const BacktestResult r = RunBacktest(season, o);
  struct Case {
    int visitor;
    MatchupRatings ratings;
    Outcome side;
    bool home;
    Outcome totals;
  };
  const Case cases[] = {
      {2, {31, 14, 28, 18, 6, 6, 2, -10, 45, 3}, Outcome::kNoPlay, false, Outcome::kWin},
      {3, {30, 19, 35, 24, 6, 6, -2, -5, 47, 3}, Outcome::kPush, false, Outcome::kWin},
      {4, {20, 15, 25, 13, 7, 6, -7, -8, 38, 3}, Outcome::kWin, true, Outcome::kWin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("visitor " + std::to_string(c.visitor));
    const BacktestGame* g = Find(r, 11, 8, c.visitor);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->ratings.has_value());
    EXPECT_EQ(*g->ratings, c.ratings);
    EXPECT_EQ(g->sideOutcome, c.side);
    if (c.side != Outcome::kNoPlay) {
      EXPECT_EQ(g->side.home, c.home);
    }
    EXPECT_EQ(g->totals, TotalsPlay::kOver);
    EXPECT_EQ(g->totalsOutcome, c.totals);
  }
}

TEST(BacktestRealSeason, EveryGameOfEverySettingIsCountedOnce) {
  const BacktestSeason season = RealSeason();
  BacktestOptions o;
  o.firstGamesUsed = 4, o.lastGamesUsed = 11;
  const BacktestResult r = RunBacktest(season, o);
  ASSERT_EQ(r.settings.size(), 8u);
  EXPECT_EQ(r.games.size(), 8u * 240u);
  for (const SettingSummary& s : r.settings) {
    for (const PlayTally* t : {&s.side, &s.totals}) {
      EXPECT_EQ(t->wins + t->losses + t->pushes + t->noPlay + t->noLine + t->unrated + t->noResult, 240);
      EXPECT_EQ(t->milliUnits, 1000 * t->wins - 1100 * t->losses);
      EXPECT_EQ(t->unrated + t->noLine + t->noResult, 0);  // the sample data is complete
    }
  }
}

// ---- The command ----

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun Backtest(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunBacktestCommand(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BacktestCommand, BadUsageSaysWhatIsWrongThenTheUsage) {
  const std::string g = "games.csv", t = "teams.csv";
  struct Case {
    std::vector<std::string> args;
    std::string why;  // the first line, after "linemaker backtest: "
  };
  const std::vector<Case> cases = {
      {{}, "the games file (GAMES.CSV) or --data DIR is missing"},
      {{g}, "--teams TEAMS.CSV is missing"},
      {{"--teams", t}, "the games file (GAMES.CSV) or --data DIR is missing"},
      {{g, "--teams"}, "option '--teams' needs a file name"},
      {{g, "--teams", t, "--games", "0"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '0'"},
      {{g, "--teams", t, "--games", "3"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '3'"},
      {{g, "--teams", t, "--games", "11-4"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '11-4'"},
      {{g, "--teams", t, "--games", "12"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '12'"},
      {{g, "--teams", t, "--games", "1-11"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '1-11'"},
      {{g, "--teams", t, "--games", "4-"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '4-'"},
      {{g, "--teams", t, "--games", "4", "--games", "5"}, "option '--games' is given twice"},
      {{g, "--teams", t, "--weeks", "18"}, "--weeks needs a week W or weeks A-B with A <= B, from 1 to 17, not '18'"},
      {{g, "--teams", t, "--weeks", "9-3"}, "--weeks needs a week W or weeks A-B with A <= B, from 1 to 17, not '9-3'"},
      {{g, "--teams", t, "--weeks"}, "option '--weeks' needs a value"},
      {{g, "--teams", t, "--vig", "ten"},
       "--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %), not 'ten'"},
      {{g, "--teams", t, "--vig", "-5"},
       "--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %), not '-5'"},
      {{g, "--teams", t, "--last-year", "maybe"}, "--last-year takes auto, on or off, not 'maybe'"},
      {{g, "--teams", t, "--csv", "x", "--plot", "x"}, "--csv and --plot name the same file, x"},
      {{g, "--teams", t, "--csv", ""}, "option '--csv' needs a file name"},
      {{g, "--teams", t, "--plot"}, "option '--plot' needs a file name"},
      {{g, "--teams", t, "--by-week", "--by-week"}, "option '--by-week' is given twice"},
      {{g, "--teams", t, "--by-edge", "--by-edge"}, "option '--by-edge' is given twice"},
      {{g, "--teams", t, "--data", "."},
       "--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two"},
      {{"--teams", t, "--data", "."}, "--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two"},
      {{"--data"}, "option '--data' needs a directory"},
      {{g, "--teams", t, "--frobnicate"}, "unknown option '--frobnicate'"},
      {{g, g, "--teams", t}, "unexpected argument 'games.csv' (the games file is games.csv)"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const size_t eol = run.err.find('\n');
    EXPECT_EQ(run.err.substr(0, eol), "linemaker backtest: " + c.why);
    EXPECT_EQ(run.err.find("usage: linemaker backtest (GAMES.CSV --teams TEAMS.CSV | --data DIR)", 0), eol + 1)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2);
  }
}

TEST(BacktestCommand, MalformedInputIsReportedAsImportReportsItAndNothingIsWritten) {
  test::TempDir tmp;
  tmp.Write("teams.csv", TeamsCsv());
  const std::string good = GamesCsv(kWeekTwo);
  // A bad figure (import's own check) and a bad totals line (the backtest's).
  std::string badFigure = good, badTotal = good;
  const size_t row3 = [&] {
    size_t at = 0;
    for (int i = 0; i < 3; ++i) at = good.find('\n', at) + 1;
    return at;
  }();  // the start of line 4
  const size_t comma5 = [&] {
    size_t at = row3;
    for (int i = 0; i < 5; ++i) at = good.find(',', at) + 1;
    return at;
  }();
  badFigure.replace(comma5, 2, "2x");                    // visitor_points of line 4
  badTotal.replace(good.find('\n', row3) - 2, 2, "4a");  // total_line of line 4 ("41" -> "4a")
  tmp.Write("figure.csv", badFigure);
  tmp.Write("total.csv", badTotal);

  std::string importError;
  EXPECT_FALSE(
      ImportSeason(tmp.File("figure.csv"), tmp.File("teams.csv"), tmp.path() + "/imported", 0, false, &importError));
  CommandRun run = Backtest({tmp.File("figure.csv"), "--teams", tmp.File("teams.csv"), "--csv", tmp.File("out.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: " + importError + "\n");
  EXPECT_NE(run.err.find("figure.csv:4: column 6 (visitor_points): expected a whole number"), std::string::npos);

  // The totals line is checked by the import as well: its message, as for a figure.
  EXPECT_FALSE(
      ImportSeason(tmp.File("total.csv"), tmp.File("teams.csv"), tmp.path() + "/imported", 0, false, &importError));
  run = Backtest({tmp.File("total.csv"), "--teams", tmp.File("teams.csv"), "--plot", tmp.File("out.svg")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: " + importError + "\n");
  EXPECT_NE(run.err.find("total.csv:4: column 15 (total_line): "), std::string::npos);

  run = Backtest({tmp.File("missing.csv"), "--teams", tmp.File("teams.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot read " + tmp.File("missing.csv")), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");

  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"figure.csv", "teams.csv", "total.csv"}));
}

TEST(BacktestCommand, WritesTheFilesAskedForAndNothingElse) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  ASSERT_EQ(::mkdir((tmp.path() + "/out").c_str(), 0755), 0);
  tmp.Write("out/old.csv", "old\n");
  const CommandRun run =
      Backtest({tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--weeks", "2", "--games", "4-5", "--vig",
                "50", "--csv", tmp.File("out/old.csv"), "--plot", tmp.File("chart.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(
      run.out.find(
          "    5       1-2-2  33.3% (6.1-79.2)    -1.10       0       2-1-1 66.7% (20.8-93.9)    +0.95       1\n"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"chart.svg", "games.csv", "out", "teams.csv"}));
  EXPECT_EQ(Listing(tmp.path() + "/out"), std::vector<std::string>{"old.csv"});
  const std::string csv = tmp.Read("out/old.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 31);  // the header and 15 games for each of two settings
  EXPECT_NE(tmp.Read("chart.svg").find("</svg>"), std::string::npos);
}

TEST(BacktestCommand, AFileThatCannotBeWrittenIsNamedAndNothingHalfWrittenStays) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  ASSERT_EQ(::mkdir((tmp.path() + "/taken").c_str(), 0755), 0);
  const std::vector<std::string> targets = {tmp.path() + "/no/such/dir/x.csv", tmp.path() + "/taken",
                                            tmp.File("games.csv") + "/x.csv"};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const CommandRun run = Backtest({tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--csv", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("linemaker backtest: Cannot write " + target, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"games.csv", "taken", "teams.csv"}));
  EXPECT_TRUE(Listing(tmp.path() + "/taken").empty());
}

TEST(BacktestCommand, OwnSeasonAgreesWithTheCsvBacktestOverItsWeeks) {
  // A season imported with results (and closing lines) through week 7: its
  // own backtest replays weeks 1..7 as the CSV backtest does, to the byte,
  // table and CSV alike.
  const std::string data = LM_SAMPLE_DATA_DIR;
  const std::string games = data + "/games-1995-1996.csv", teams = data + "/teams-1996.csv";
  test::TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  std::string error;
  ASSERT_TRUE(ImportSeason(games, teams, dir, 7, false, &error)) << error;
  const CommandRun own =
      Backtest({"--data", dir, "--games", "4-11", "--by-edge", "--by-week", "--csv", tmp.File("own.csv")});
  const CommandRun csv = Backtest({games, "--teams", teams, "--games", "4-11", "--weeks", "1-7", "--by-edge",
                                   "--by-week", "--csv", tmp.File("csv.csv")});
  ASSERT_EQ(own.status, 0) << own.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(own.out, csv.out);
  EXPECT_NE(own.out.find("weeks 1-7: 94 games"), std::string::npos) << own.out;
  EXPECT_EQ(tmp.Read("own.csv"), tmp.Read("csv.csv"));

  // Its CONFIG.DAT's games used (7) and vig (5 %) unless given; weeks asked
  // beyond the results are cut to them.
  tmp.Write("season/CONFIG.DAT", std::string("\x03\x00\x32\x00\x00\x00\x07\x00\x00\x00", 10));
  const CommandRun config = Backtest({"--data", dir, "--weeks", "5-12"});
  ASSERT_EQ(config.status, 0) << config.err;
  EXPECT_NE(config.out.find("weeks 5-7: "), std::string::npos) << config.out;
  EXPECT_NE(config.out.find("Games used 7, last year's stats in weeks 1-5 (auto), vig 5.0 %"), std::string::npos)
      << config.out;

  // A season without results, a directory without a season, weeks past the results.
  ASSERT_TRUE(ImportSeason(games, teams, tmp.path() + "/fresh", 0, false, &error)) << error;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--data", tmp.path() + "/fresh"},
       "linemaker backtest: " + tmp.path() + "/fresh: no game of the season has results yet\n"},
      {{"--data", tmp.path()},
       "linemaker backtest: " + tmp.path() +
           " holds no season (SCHED96P.DAT is missing); make one with linemaker init or linemaker import\n"},
      {{"--data", dir, "--weeks", "8-9"},
       "linemaker backtest: " + dir + ": no week from 8 on has results (the last is week 7)\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// Only a regular file (or a missing one) is replaced by a renamed file: a
// link keeps being a link to the file it names, which gets the text; a FIFO
// and a device are written in place and stay what they are; "-" is standard
// output, before the table.
TEST(BacktestCommand, LinksFifosDevicesAndStandardOutput) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  const std::vector<std::string> input = {tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--weeks", "2"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = input;
    args.insert(args.end(), extra.begin(), extra.end());
    return Backtest(args);
  };
  tmp.Write("target.csv", "old\n");
  std::filesystem::create_symlink("target.csv", tmp.File("link.csv"));
  std::filesystem::create_symlink("not-yet.svg", tmp.File("dangling.svg"));
  CommandRun run = with({"--csv", tmp.File("link.csv"), "--plot", tmp.File("dangling.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.File("link.csv")));
  EXPECT_EQ(tmp.Read("target.csv").rfind("games_used,", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.File("dangling.svg")));
  EXPECT_NE(tmp.Read("not-yet.svg").find("</svg>"), std::string::npos);

  // A FIFO, read by another process.
  ASSERT_EQ(::mkfifo(tmp.File("fifo").c_str(), 0644), 0);
  std::string readBack;
  std::thread reader([&] { readBack = tmp.Read("fifo"); });
  run = with({"--csv", tmp.File("fifo")});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readBack.rfind("games_used,", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(tmp.File("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // Devices: written in place, a full one reported.
  run = with({"--csv", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  run = with({"--plot", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: Cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n");
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  // Standard output.
  run = with({"--csv", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("games_used,", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists("-"));
}

}  // namespace
}  // namespace lm

#include "support/classic_season.h"
#include "picks/team_statistics.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/season_fixture.h"

namespace lm {

void PrintTo(const MatchupRatings& r, std::ostream* os) {
  *os << "{homePtsYd " << r.homePtsYd << ", visitorPtsYd " << r.visitorPtsYd << ", homeSumAvg " << r.homeSumAvg
      << ", visitorSumAvg " << r.visitorSumAvg << ", homeGames " << r.homeGames << ", visitorGames " << r.visitorGames
      << ", homeNetTurnovers " << r.homeNetTurnovers << ", visitorNetTurnovers " << r.visitorNetTurnovers
      << ", projectedTotal " << r.projectedTotal << ", homeFieldPoints " << r.homeFieldPoints << "}";
}

namespace {

using test::FixtureGame;
using test::Played;
using test::SeasonFixture;
using test::TempDir;
using test::WorkedExample;

TEST(RateMatchup, WorkedExampleComesOutToItsFigures) {
  TempDir dir;
  WorkedExample().WriteTo(dir);
  MatchupRatings want;
  want.homeNetTurnovers = 6;
  want.visitorNetTurnovers = -2;
  want.visitorPtsYd = 20;   // expected yards 288, round(19.2 + .5)
  want.homePtsYd = 33;      // expected yards 325, round(25 + .5) = 26, + 3 + edge 4
  want.visitorSumAvg = 21;  // round(18.75 x 1.11310)
  want.homeSumAvg = 32;     // round(23.75 x 1.04280 + 3) + 4
  want.projectedTotal = 47;
  want.homeGames = 4;
  want.visitorGames = 4;
  want.homeFieldPoints = 3;
  // Both teams have their four games: last season's (spoiler) games stay out
  // whether the option is on or off.
  for (bool lastYear : {true, false}) {
    std::string error;
    const auto r = RateMatchup(dir.path(), kClassicShape, 5, 10, RatingInputs{5, 4, lastYear}, &error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(*r, want) << "last year " << lastYear;
    EXPECT_EQ(error, "");
  }
}

TEST(RateMatchup, SameTotalsFromTheArithmeticAlone) {
  const TeamTotals home{4, 100, 500, 800, 6, 70, 400, 700, 12};
  const TeamTotals visitor{4, 80, 450, 750, 9, 90, 480, 820, 7};
  const auto r = RateTotals(home, visitor, 3, 4);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->homePtsYd, 33);
  EXPECT_EQ(r->visitorPtsYd, 20);
  EXPECT_EQ(r->homeSumAvg, 32);
  EXPECT_EQ(r->visitorSumAvg, 21);
  EXPECT_EQ(r->projectedTotal, 47);
}

TEST(RateMatchup, AddGameTakesTheTeamsOwnHalf) {
  const FixtureGame f = Played(3, 7, 8, false, 21, 110, 230, 2, 17, 95, 180, 1);
  GameRecord g;
  g.week = 3;
  g.visitor = 7, g.visitorPoints = 21, g.visitorRushYards = 110, g.visitorPassYards = 230, g.visitorTurnovers = 2;
  g.home = 8, g.homePoints = 17, g.homeRushYards = 95, g.homePassYards = 180, g.homeTurnovers = 1;
  ASSERT_EQ(f.visitor, 7);
  TeamTotals visitor, home;
  AddGame(visitor, g, 7);
  AddGame(home, g, 8);
  EXPECT_EQ(visitor, (TeamTotals{1, 21, 110, 230, 2, 17, 95, 180, 1}));
  EXPECT_EQ(home, (TeamTotals{1, 17, 95, 180, 1, 21, 110, 230, 2}));
}

// Which games a rating used, read back from the figures: in this fixture a
// team's takeaways in a game of this season are the game's week and in last
// season's slot s they are 20 + s, with no giveaways, so the net turnovers
// are the sum of those markers over the games used.
//   Team 1 (home): weeks 1..17 with its bye in week 6.
//   Team 2 (visitor): weeks 1..17 with its bye in week 9.
SeasonFixture MarkedGames() {
  SeasonFixture f;
  f.HomeField(1, 5);
  const int byes[3] = {0, 6, 9};
  for (int team = 1; team <= 2; ++team) {
    int slot = 0;
    for (int week = 1; week <= 17; ++week) {
      if (week == byes[team]) continue;
      f.Game(team, slot++, Played(week, team, 10 + week, week % 2 == 0, 20, 100, 200, 0, 17, 90, 180, week));
    }
    for (int s = 0; s < 16; ++s)
      f.LastSeasonGame(team, s, Played(s + 1, team, 12, s % 2 == 1, 24, 120, 210, 0, 14, 80, 150, 20 + s));
  }
  return f;
}

TEST(RateMatchup, UsesTheMostRecentEarlierGamesThenLastSeason) {
  struct Case {
    const char* what;
    RatingInputs in;
    int homeGames, homeMarks, visitorGames, visitorMarks;
  };
  const Case cases[] = {
      // Last season only, its last game first: slots 15..5 = 11 x 20 + (5 + ... + 15).
      {"week 1 from last season", {1, 11, true}, 11, 330, 11, 330},
      // Weeks 1..4 (10) and last season's slots 15..9 (7 x 20 + 84 = 224).
      {"week 5 tops up 4 with 7", {5, 11, true}, 11, 234, 11, 234},
      // Off: home weeks 1..5 and 7 (22), visitor weeks 1..7 (28); N is 13.
      {"week 8 last year off", {8, 11, false}, 6, 22, 7, 28},
      // Only the four most recent: home weeks 7, 5, 4, 3; visitor 7, 6, 5, 4.
      {"week 8 four games", {8, 4, false}, 4, 19, 4, 22},
      // Home has 7 (weeks 1..5, 7, 8 = 30) and takes slot 15 (35); the
      // visitor has its 8 (weeks 1..8 = 36) and takes none.
      {"week 9 one team topped up", {9, 8, true}, 8, 65, 8, 36},
      // A playoff week: every regular game is earlier; home weeks 17..7
      // (132), visitor weeks 17..10 and 8..6 (108 + 21).
      {"week 18", {18, 11, true}, 11, 132, 11, 129},
  };
  TempDir dir;
  MarkedGames().WriteTo(dir);
  for (const Case& c : cases) {
    std::string error;
    const auto r = RateMatchup(dir.path(), kClassicShape, 1, 2, c.in, &error);
    ASSERT_TRUE(r.has_value()) << c.what << ": " << error;
    EXPECT_EQ(r->homeGames, c.homeGames) << c.what;
    EXPECT_EQ(r->homeNetTurnovers, c.homeMarks) << c.what;
    EXPECT_EQ(r->visitorGames, c.visitorGames) << c.what;
    EXPECT_EQ(r->visitorNetTurnovers, c.visitorMarks) << c.what;
  }
}

TEST(RateMatchup, GameWithoutResultsIsPassedOver) {
  SeasonFixture f = MarkedGames();
  FixtureGame noResults;
  noResults.week = 4, noResults.visitor = 1, noResults.home = 14;
  f.Game(1, 3, noResults);
  TempDir dir;
  f.WriteTo(dir);
  struct Case {
    const char* what;
    RatingInputs in;
    int homeGames, homeMarks;
  } cases[] = {
      // Week 4 was never entered: weeks 3, 2, 1 are all there is (1 + 2 + 3).
      {"last year off", {5, 4, false}, 3, 6},
      // The fourth game comes from last season's last slot (mark 35).
      {"topped up from last season", {5, 4, true}, 4, 41},
  };
  for (const Case& c : cases) {
    const auto r = RateMatchup(dir.path(), kClassicShape, 1, 2, c.in);
    ASSERT_TRUE(r.has_value()) << c.what;
    EXPECT_EQ(r->homeGames, c.homeGames) << c.what;
    EXPECT_EQ(r->homeNetTurnovers, c.homeMarks) << c.what;
    EXPECT_EQ(r->visitorGames, 4) << c.what;  // weeks 4, 3, 2, 1, all entered
  }
}

TEST(RateMatchup, HomeFieldPointsExceptInTheFinalWeek) {
  TempDir dir;
  MarkedGames().WriteTo(dir);
  for (auto [week, points] : {std::pair{3, 5}, {17, 5}, {20, 5}, {21, 0}}) {
    const auto r = RateMatchup(dir.path(), kClassicShape, 1, 2, RatingInputs{week, 11, true});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->homeFieldPoints, points) << "week " << week;
  }
}

TEST(RateMatchup, NoRatingsWithoutGamesOrTeams) {
  TempDir dir;
  MarkedGames().WriteTo(dir);
  std::string error = "stale";
  // Week 1 with last season's games off: nothing to average.
  EXPECT_FALSE(RateMatchup(dir.path(), kClassicShape, 1, 2, RatingInputs{1, 11, false}, &error).has_value());
  EXPECT_EQ(error, "");
  for (auto [home, visitor] : {std::pair{0, 2}, {1, 31}, {-4, 2}, {1, 32767}}) {
    EXPECT_FALSE(RateMatchup(dir.path(), kClassicShape, home, visitor, RatingInputs{8, 11, true}, &error).has_value());
    EXPECT_EQ(error, "") << home << " " << visitor;
  }
  // One team with games and one without is no ratings too.
  const TeamTotals some{4, 80, 400, 800, 4, 60, 300, 600, 4};
  EXPECT_FALSE(RateTotals(some, TeamTotals{}, 3, 4).has_value());
  EXPECT_FALSE(RateTotals(TeamTotals{}, some, 3, 4).has_value());
}

TEST(RateMatchup, MissingFilesAreReported) {
  TempDir empty;
  std::string error;
  EXPECT_FALSE(RateMatchup(empty.path(), kClassicShape, 1, 2, RatingInputs{8, 11, false}, &error).has_value());
  EXPECT_NE(error.find("SCHED96P.DAT"), std::string::npos) << error;

  TempDir noLastSeason;
  MarkedGames().WriteTo(noLastSeason, false);
  EXPECT_FALSE(RateMatchup(noLastSeason.path(), kClassicShape, 1, 2, RatingInputs{5, 11, true}, &error).has_value());
  EXPECT_NE(error.find("STATS95P.DAT"), std::string::npos) << error;
  // Not needed, not read.
  EXPECT_TRUE(RateMatchup(noLastSeason.path(), kClassicShape, 1, 2, RatingInputs{8, 11, false}, &error).has_value());
}

TEST(RateMatchup, ArithmeticEdges) {
  struct Case {
    const char* what;
    TeamTotals home, visitor;
    int homeField;
    int16_t MatchupRatings::*field;
    int want;
  };
  const Case cases[] = {
      // Allowed rushing 0: the visitor's rushing itself enters the ratio.
      // r = (60/60 + 300 + 600/600) / 3 = 100.667; (60 + 60) / 8 x r = 1510.
      {"zero allowed rushing",
       {4, 80, 400, 800, 4, 60, 0, 600, 4},
       {4, 60, 300, 600, 4, 80, 400, 800, 4},
       0,
       &MatchupRatings::visitorSumAvg,
       1510},
      // Allowed points 0: r = (80 + 400/300 + 800/600) / 3 = 27.556;
      // (0 + 80) / 8 x r + 2 = 277.6 -> 278.
      {"zero allowed points",
       {4, 80, 400, 800, 4, 60, 300, 600, 4},
       {4, 60, 300, 600, 4, 0, 300, 600, 4},
       2,
       &MatchupRatings::homeSumAvg,
       278},
      // No own yards: own points x expected yards, round((800 + 0) / 8) = 100.
      {"zero own yards",
       {4, 80, 400, 800, 4, 60, 400, 400, 4},
       {4, 3, 0, 0, 4, 80, 400, 800, 4},
       0,
       &MatchupRatings::visitorPtsYd,
       300},
      {"zero own yards and points",
       {4, 80, 400, 800, 4, 60, 400, 400, 4},
       {4, 0, 0, 0, 4, 80, 400, 800, 4},
       0,
       &MatchupRatings::visitorPtsYd,
       0},
      // The added half rounds to even: 2 x 100 / 100 + .5 = 2.5 -> 2 ...
      {"points per yard 2",
       {1, 10, 50, 50, 0, 10, 50, 50, 0},
       {1, 2, 50, 50, 0, 10, 50, 50, 0},
       0,
       &MatchupRatings::visitorPtsYd,
       2},
      // ... and 3.5 -> 4.
      {"points per yard 3",
       {1, 10, 50, 50, 0, 10, 50, 50, 0},
       {1, 3, 50, 50, 0, 10, 50, 50, 0},
       0,
       &MatchupRatings::visitorPtsYd,
       4},
      // The visitor's better turnovers: HO 1, HG 3, VO 2, VG 1, edge -12,
      // weight ((7 \ 9) + 1) x 4 = 4; the total takes |edge|:
      // (12 x 4 + 80 + 60 + 60 + 80) / 8 = 41.
      {"edge either way raises the total",
       {4, 80, 400, 800, 12, 60, 300, 600, 4},
       {4, 60, 300, 600, 4, 80, 400, 800, 8},
       0,
       &MatchupRatings::projectedTotal,
       41},
      // Home-field points enter the total divided by N: (0 + 9 + 280) / 8 = 36.125.
      {"home field in the total",
       {4, 80, 400, 800, 4, 60, 300, 600, 4},
       {4, 60, 300, 600, 4, 80, 400, 800, 4},
       9,
       &MatchupRatings::projectedTotal,
       36},
  };
  for (const Case& c : cases) {
    const auto r = RateTotals(c.home, c.visitor, c.homeField, 4);
    ASSERT_TRUE(r.has_value()) << c.what;
    EXPECT_EQ((*r).*c.field, c.want) << c.what;
  }
}

}  // namespace
}  // namespace lm

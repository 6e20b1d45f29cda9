// The backtest: a hand-made season whose plays and results are worked out
// beside it, and the real 1995-96 season played and graded by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/import.h"
#include "picks/backtest.h"
#include "support/backtest_seasons.h"

namespace lm {
namespace {

using test::GamesCsv;
using test::HandSeason;
using test::kQuotedName;
using test::kWeekTwo;
using test::RealSeason;
using test::TeamsCsv;

// ---- A hand-made season ----
//
// The season and its worked-out plays are in support/backtest_seasons.h.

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

TEST(Backtest, BreakEvenAtTheVig) {
  EXPECT_NEAR(BreakEvenPercent(100), 52.381, 0.001);
  EXPECT_NEAR(BreakEvenPercent(0), 50.0, 1e-9);
}

// ---- The real season ----

TEST(BacktestRealSeason, GamesOfWeekEightPlayedAndGradedByHand) {
  // Week 8, 11 games, last year's games off (auto from week 6). The ratings
  // are those `rate --week 8 --games 11 --last-year off` prints (checked
  // against rate in tests/cli); the plays and results are worked out from the rows:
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

}  // namespace
}  // namespace lm

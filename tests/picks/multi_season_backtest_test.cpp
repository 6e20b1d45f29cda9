// The backtest over many seasons: its pooled record is the sum of its
// seasons', each season is the one-season backtest, a minimum edge only
// takes plays away, and the projection errors are worked out by hand.
#include "picks/multi_season_backtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/backtest_seasons.h"

namespace lm {
namespace {

using test::GamesUsedRange;
using test::TwentyTwoSeasons;

int Plays(const PlayTally& t) { return t.wins + t.losses + t.pushes; }

TEST(MultiSeasonBacktest, PooledIsTheSumOfTheSeasonsAndEachSeasonIsItsOwnBacktest) {
  const ImportInput in = TwentyTwoSeasons();
  const std::vector<int> seasons = {2019, 2020, 2021, 2022};  // 17 and 18 weeks, 4 and 6 wild-card games
  MultiSeasonResult r;
  std::string error;
  ASSERT_TRUE(RunSeasons(in, seasons, GamesUsedRange(6, 8), &r, &error)) << error;
  ASSERT_EQ(r.seasons.size(), 4u);
  ASSERT_EQ(r.pooled.size(), 3u);
  // 2019, 2020: 256 games; 2021: 272; 2022: 271, its cancelled game left out.
  EXPECT_EQ(r.games, 256 + 256 + 272 + 271);

  for (size_t i = 0; i < seasons.size(); ++i) {
    SCOPED_TRACE(seasons[i]);
    ImportInput one = in;
    one.season = seasons[i];
    BacktestSeason season;
    ASSERT_TRUE(BuildBacktestSeason(one, &season, &error)) << error;
    BacktestOptions o = GamesUsedRange(6, 8);
    o.lastWeek = season.shape.regularWeeks;
    const BacktestResult alone = RunBacktest(season, o);
    EXPECT_EQ(r.seasons[i].options.lastWeek, season.shape.regularWeeks);
    ASSERT_EQ(alone.settings.size(), r.seasons[i].result.settings.size());
    for (size_t s = 0; s < alone.settings.size(); ++s) {
      EXPECT_EQ(alone.settings[s].side, r.seasons[i].result.settings[s].side);
      EXPECT_EQ(alone.settings[s].totals, r.seasons[i].result.settings[s].totals);
    }
    EXPECT_EQ(alone.naive, r.seasons[i].result.naive);
  }

  for (size_t s = 0; s < r.pooled.size(); ++s) {
    PlayTally side, totals;
    for (const SeasonResult& season : r.seasons) {
      const SettingSummary& ss = season.result.settings[s];
      for (auto [to, from] : {std::pair{&side, &ss.side}, std::pair{&totals, &ss.totals}}) {
        to->wins += from->wins, to->losses += from->losses, to->pushes += from->pushes;
        to->noPlay += from->noPlay, to->noLine += from->noLine, to->unrated += from->unrated;
        to->noResult += from->noResult, to->milliUnits += from->milliUnits;
      }
    }
    EXPECT_EQ(r.pooled[s].side, side);
    EXPECT_EQ(r.pooled[s].totals, totals);
    // The edge buckets hold every graded play.
    PlayTally bySide, byTotals;
    for (int b = 0; b < kEdgeBuckets; ++b) {
      bySide.wins += r.pooled[s].sideByEdge[static_cast<size_t>(b)].wins;
      byTotals.losses += r.pooled[s].totalsByEdge[static_cast<size_t>(b)].losses;
    }
    EXPECT_EQ(bySide.wins, side.wins);
    EXPECT_EQ(byTotals.losses, totals.losses);
  }
}

TEST(MultiSeasonBacktest, AMinimumEdgeOnlyTakesPlaysAway) {
  const ImportInput in = TwentyTwoSeasons();
  MultiSeasonResult none, zero;
  std::string error;
  ASSERT_TRUE(RunSeasons(in, {2023}, GamesUsedRange(11, 11), &none, &error)) << error;
  BacktestOptions o = GamesUsedRange(11, 11);
  o.minEdgeTenths = 0;
  ASSERT_TRUE(RunSeasons(in, {2023}, o, &zero, &error)) << error;
  EXPECT_EQ(zero.pooled[0].side, none.pooled[0].side);
  EXPECT_EQ(zero.pooled[0].totals, none.pooled[0].totals);

  int lastSide = Plays(none.pooled[0].side), lastTotals = Plays(none.pooled[0].totals);
  for (const int tenths : {5, 10, 20, 30, 60}) {
    SCOPED_TRACE(tenths);
    o.minEdgeTenths = tenths;
    MultiSeasonResult r;
    ASSERT_TRUE(RunSeasons(in, {2023}, o, &r, &error)) << error;
    EXPECT_LE(Plays(r.pooled[0].side), lastSide);
    EXPECT_LE(Plays(r.pooled[0].totals), lastTotals);
    lastSide = Plays(r.pooled[0].side);
    lastTotals = Plays(r.pooled[0].totals);
    // The plays left are those of an edge at least the minimum, graded as before.
    for (const BacktestGame& g : r.seasons[0].result.games) {
      if (g.side.play) {
        EXPECT_GE(g.sideEdge, tenths);
      }
      if (g.totals != TotalsPlay::kNone) {
        EXPECT_GE(g.totalsEdge, tenths);
      }
    }
    // Every play taken away was a play below the minimum: the games, the
    // lines and the results are the same.
    EXPECT_EQ(r.pooled[0].side.noPlay + Plays(r.pooled[0].side),
              none.pooled[0].side.noPlay + Plays(none.pooled[0].side));
  }
  EXPECT_LT(lastSide, Plays(none.pooled[0].side));
}

TEST(ProjectionErrors, WorkedOutByHand) {
  // Home 24, visitor 17: the real home margin +7, the total 41.
  BacktestGame a;
  a.game.homePoints = 24;
  a.game.visitorPoints = 17;
  a.game.homeSpread = -35;  // the home team by 3.5: off by 3.5
  a.totalLine = 445;        // 44.5: off by 3.5
  a.ratings = MatchupRatings{};
  a.ratings->homePtsYd = 30, a.ratings->visitorPtsYd = 20;    // margin +10: off by 3
  a.ratings->homeSumAvg = 21, a.ratings->visitorSumAvg = 25;  // margin -4: off by 11
  a.ratings->projectedTotal = 45;                             // off by 4
  // Home 10, visitor 20: the margin -10, the total 30.
  BacktestGame b;
  b.game.homePoints = 10;
  b.game.visitorPoints = 20;
  b.game.homeSpread = 30;  // the home team getting 3: off by 7
  b.totalLine = 380;       // off by 8
  b.ratings = MatchupRatings{};
  b.ratings->homePtsYd = 18, b.ratings->visitorPtsYd = 22;    // -4: off by 6
  b.ratings->homeSumAvg = 15, b.ratings->visitorSumAvg = 26;  // -11: off by 1
  b.ratings->projectedTotal = 37;                             // off by 7

  ProjectionErrors e;
  for (const BacktestGame* g : {&a, &b}) {
    e.AddMargin(*g);
    e.AddTotal(*g);
  }
  const ProjectionErrors m = e.Means();
  EXPECT_EQ(m.marginGames, 2);
  EXPECT_DOUBLE_EQ(m.ptsYdMargin, (3 + 6) / 2.0);
  EXPECT_DOUBLE_EQ(m.sumAvgMargin, (11 + 1) / 2.0);
  EXPECT_DOUBLE_EQ(m.spreadMargin, (3.5 + 7) / 2.0);
  EXPECT_EQ(m.totalGames, 2);
  EXPECT_DOUBLE_EQ(m.projectedTotal, (4 + 7) / 2.0);
  EXPECT_DOUBLE_EQ(m.closingTotal, (3.5 + 8) / 2.0);
}

}  // namespace
}  // namespace lm

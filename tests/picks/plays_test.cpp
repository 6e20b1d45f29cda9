#include "picks/plays.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// The worked example of the ratings: points per yard 33 to 20, sum/average 32
// to 21, projected total 47.
MatchupRatings Example() {
  MatchupRatings r;
  r.homePtsYd = 33;
  r.visitorPtsYd = 20;
  r.homeSumAvg = 32;
  r.visitorSumAvg = 21;
  r.projectedTotal = 47;
  r.homeFieldPoints = 3;
  return r;
}

TEST(Plays, SideOnlyWhenBothProjectionsAgree) {
  struct Case {
    double spread;
    bool play, home;
    PickSide pickSide;
    int16_t line;
  } cases[] = {
      {-3, true, true, PickSide::kHome, -30},         // margins 10 and 8: the home team
      {-12, false, false, PickSide::kVisitor, -120},  // margins 1 and -1: no play
      {-13, true, false, PickSide::kVisitor, 130},    // margins 0 and -2: 0 counts for the visitor
      {-10.5, true, true, PickSide::kHome, -105},
  };
  for (const Case& c : cases) {
    const SidePlay s = DecideSide(Example(), c.spread);
    EXPECT_EQ(s.play, c.play) << c.spread;
    EXPECT_EQ(s.home, c.home) << c.spread;
    EXPECT_EQ(s.pickSide, c.pickSide) << c.spread;
    EXPECT_EQ(s.line, c.line) << c.spread;
  }
}

TEST(Plays, TotalsAgainstTheLine) {
  struct Case {
    double line;
    TotalsPlay play;
  } cases[] = {
      {44.5, TotalsPlay::kOver}, {47, TotalsPlay::kNone},   {47.5, TotalsPlay::kUnder}, {0, TotalsPlay::kNone},
      {0.5, TotalsPlay::kNone},  {-0.5, TotalsPlay::kNone}, {1.5, TotalsPlay::kOver},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideTotals(Example(), c.line), c.play) << c.line;
}

}  // namespace
}  // namespace lm

// The week's card: rows worked out from the ratings of the worked example.
#include "picks/week_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/worked_examples.h"

namespace lm {
namespace {

using test::CardGame;
using test::kCardExample;

TEST(WeekCard, RowsAsWorkedOut) {
  // -3, 44.5, 20-30: margins 13 and 11, 10 and 8 with the spread: home,
  // edge 8; home 30 - 3 - 20 = 7 W. Total 47 over 44.5 by 2.5; 50: W.
  CardRow r = MakeCardRow(5, {CardGame(-30, 20, 30), 445, kCardExample});
  EXPECT_TRUE(r.side.play && r.side.home);
  EXPECT_EQ(r.ptsYdMargin, 13);
  EXPECT_EQ(r.sumAvgMargin, 11);
  EXPECT_EQ(r.sideEdge, 80);
  EXPECT_EQ(r.sideResult, Outcome::kWin);
  EXPECT_EQ(r.totals, TotalsPlay::kOver);
  EXPECT_EQ(r.totalsEdge, 25);
  EXPECT_EQ(r.totalsResult, Outcome::kWin);

  // -13, 47.5, 27-40: 0 and -2: the visitor, edge 0; 27 + 13 - 40 = 0 P.
  // Under by .5; 67: L.
  r = MakeCardRow(5, {CardGame(-130, 27, 40), 475, kCardExample});
  EXPECT_TRUE(r.side.play);
  EXPECT_FALSE(r.side.home);
  EXPECT_EQ(r.sideEdge, 0);
  EXPECT_EQ(r.sideResult, Outcome::kPush);
  EXPECT_EQ(r.totals, TotalsPlay::kUnder);
  EXPECT_EQ(r.totalsEdge, 5);
  EXPECT_EQ(r.totalsResult, Outcome::kLoss);

  // -12 before the results: no side play; 47 on the line: no totals play.
  r = MakeCardRow(5, {CardGame(-120), 470, kCardExample});
  EXPECT_FALSE(r.side.play);
  EXPECT_EQ(r.sideEdge, -1);
  EXPECT_EQ(r.sideResult, Outcome::kNoPlay);
  EXPECT_EQ(r.totals, TotalsPlay::kNone);
  EXPECT_EQ(r.totalsResult, Outcome::kNoPlay);
  // -3 before the results: plays, no results yet.
  r = MakeCardRow(5, {CardGame(-30), 445, kCardExample});
  EXPECT_EQ(r.sideResult, Outcome::kNoResult);
  EXPECT_EQ(r.totalsResult, Outcome::kNoResult);
  // No lines; no ratings.
  r = MakeCardRow(5, {CardGame(kNoLineSpread, 20, 30), 0, kCardExample});
  EXPECT_FALSE(r.hasSpread);
  EXPECT_FALSE(r.side.play);
  EXPECT_EQ(r.totals, TotalsPlay::kNone);
  r = MakeCardRow(5, {CardGame(-30, 20, 30), 445, std::nullopt});
  EXPECT_FALSE(r.rated);
  EXPECT_EQ(r.sideResult, Outcome::kNoPlay);

  // The week's graded plays: the sides won and pushed (-13 at 27-40: 40 -
  // 13 - 27 = 0), the totals won (50 over 44.5) and lost (67 over 47.5 on an
  // under); the game without its results counts for nothing.
  const std::vector<CardRow> rows = {MakeCardRow(5, {CardGame(-30, 20, 30), 445, kCardExample}),
                                     MakeCardRow(5, {CardGame(-130, 27, 40), 475, kCardExample}),
                                     MakeCardRow(5, {CardGame(kNoLineSpread), 0, std::nullopt})};
  const CardTally tally = TallyCard(rows);
  EXPECT_EQ(tally.side, (PlayTally{1, 0, 1, 0, 0, 0, 0, 1000}));
  EXPECT_EQ(tally.totals, (PlayTally{1, 1, 0, 0, 0, 0, 0, 1000 - 1100}));
}

}  // namespace
}  // namespace lm

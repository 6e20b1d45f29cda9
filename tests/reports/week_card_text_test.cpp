// The week's card as a sheet and as CSV: rows worked out from the ratings of
// the worked example.
#include "reports/week_card_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/worked_examples.h"

namespace lm {
namespace {

using test::CardGame;
using test::kCardExample;

// The three rows share one pairing and differ in spread, total line and score, so each takes
// another path: both plays won, a push with a loss, and a game without lines or results. Spreads
// and totals go in as tenths: -30 is -3 and 445 is 44.5.
TEST(WeekCardText, SheetAndCsvAsWorkedOut) {
  std::vector<std::string> names(31, std::string(13, ' '));
  // Names are found by team number and padded to 13 characters. The CSV drops the padding, while
  // the sheet needs it to line up its columns.
  names[5] = "Carolina     ";
  names[10] = "Detroit      ";
  const std::vector<CardRow> rows = {MakeCardRow(5, {CardGame(-30, 20, 30), 445, kCardExample}),
                                     MakeCardRow(5, {CardGame(-130, 27, 40), 475, kCardExample}),
                                     MakeCardRow(5, {CardGame(kNoLineSpread), 0, std::nullopt})};
  // The side's edge is the smaller gap between the two margins and the spread: 13 and 11 against 3
  // leave 10 and 8, so 8. Against 13 they leave 0 and 2, so 0. A home win by 40-27 lands exactly
  // on -13 and is a push, and its 67 points beat the under at 47.5.
  EXPECT_EQ(CardCsv(rows, names),
            "week,visitor,home,home_spread,ptsyd_margin,sumavg_margin,side_play,side_edge,total_line,projected_total,"
            "totals_play,totals_edge,ats_result,totals_result,visitor_points,visitor_rush_yards,visitor_pass_yards,"
            "visitor_turnovers,home_points,home_rush_yards,home_pass_yards,home_turnovers\r\n"
            "5,Detroit,Carolina,-3,13,11,home,8,44.5,47,over,2.5,W,W,20,100,0,0,30,0,0,0\r\n"
            "5,Detroit,Carolina,-13,13,11,visitor,0,47.5,47,under,0.5,P,L,27,100,0,0,40,0,0,0\r\n"
            "5,Detroit,Carolina,,,,none,,,,none,,,,,,,,,,,\r\n");  // a game before its results: empty
  const std::string text = CardText({5, 960929, 11, true}, rows, names);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Week 5 card, 09/29/96: 3 games (11 games used, last year's stats on)");
  EXPECT_NE(text.find("\nDetroit       CAROLINA         -3  +13  +11 home    8 W  44.5   47 over   2.5 W\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nDetroit       CAROLINA         NL    -    - -              NL    - -\n"), std::string::npos)
      << text;
  // 1-0 and 1-1 of the graded plays.
  EXPECT_NE(text.find("\nWeek 5 so far: sides 1-0-1 100.0% (20.7-100.0), totals 1-1-0 50.0% (9.5-90.5)\n"),
            std::string::npos)
      << text;
  // The sheet must fit 80 columns. The width is measured up to the newline, which is not counted.
  for (size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    EXPECT_LE(next - at, 80u) << text.substr(at, next - at);
  }
}

}  // namespace
}  // namespace lm

// The season's bankroll from the user's graded bets: the net money by week,
// for the side bets and the totals bets apart and together, and its running
// sum, as a table and as an SVG chart.
#pragma once

#include <string>
#include <vector>

#include "picks/closing_line_value.h"

namespace lm {

struct BankrollWeek {
  int week = 0;
  double sides = 0, totals = 0;  // the week's net on team bets and on totals bets
  double cumulativeSides = 0, cumulativeTotals = 0;
  double Net() const { return sides + totals; }
  double Cumulative() const { return cumulativeSides + cumulativeTotals; }
};

// Every week from the first to the last with a graded bet, in order (a week
// between without one nets 0); none when no bet is graded.
std::vector<BankrollWeek> BankrollByWeek(const std::vector<BetRow>& rows);

// The chart: the week's net as bars, the cumulative net of all bets, of the
// side bets and of the totals bets as lines, with the zero line, the axes and
// a legend. year: the season's, for the title.
std::string BankrollChartSvg(const std::vector<BankrollWeek>& weeks, int year);

}  // namespace lm

// The season's bankroll by week as an SVG chart.
#pragma once

#include <string>
#include <vector>

#include "picks/bankroll.h"

namespace lm {

// The chart: the week's net as bars, the cumulative net of all bets, of the
// side bets and of the totals bets as lines, with the zero line, the axes and
// a legend. year: the season's, for the title.
std::string BankrollChartSvg(const std::vector<BankrollWeek>& weeks, int year);

}  // namespace lm

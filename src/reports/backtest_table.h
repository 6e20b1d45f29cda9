// The backtest's report: its results as a table of text.
#pragma once

#include <cstdint>
#include <string>

#include "picks/backtest.h"

namespace lm {

// Units with two decimals and a sign: "+5.50", "-12.10", "0.00".
std::string UnitsText(int64_t milliUnits);

// The report: a header naming the season, the weeks and the settings, then
// one row per number of games used (and, with byWeek, a row per week) with
// the win rates and their 95 % intervals, the naive rules on the same
// games and, with byEdge, each setting's plays by edge bucket.
std::string BacktestTable(const BacktestSeason& season, const BacktestOptions& options, const BacktestResult& result);

}  // namespace lm

// The backtest over many seasons as text: the report table, the per-game CSV
// and the chart of the cumulative units as SVG.
#pragma once

#include <string>

#include "picks/backtest.h"
#include "picks/multi_season_backtest.h"

namespace lm {

// The report, 80 columns wide: for each setting its sides and then its
// totals, a row a season and the pooled row (W-L-P, the win rate with its
// 95 % interval, units); the naive rules pooled; how close the projections
// and the closing lines came; with byEdge the edge buckets pooled.
std::string MultiSeasonTable(const MultiSeasonResult& result, const BacktestOptions& options);

// The per-game rows of every season: a first column "season", then the
// one-season CSV's columns.
std::string MultiSeasonCsv(const MultiSeasonResult& result);

// Cumulative units across the seasons, one line a setting (its sides and
// totals together) and the naive "always underdog" beside them, the
// seasons marked on the axis.
std::string MultiSeasonChartSvg(const MultiSeasonResult& result, const BacktestOptions& options);

}  // namespace lm

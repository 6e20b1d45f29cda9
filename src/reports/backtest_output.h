// The backtest's files: the games as CSV (one row per game and setting) and
// a chart of the cumulative units week by week as SVG, both built as text,
// and the writing of them, each file complete or not at all.
#pragma once

#include <string>
#include <vector>

#include "picks/backtest.h"

namespace lm {

// One CSV field, quoted (with inner quotes doubled) when it holds a comma,
// a quote, a carriage return or a line feed.
std::string CsvField(const std::string& text);

// Tenths of a point as points, the way the games file writes them: "-3.5",
// "3", "0".
std::string PointsText(int tenths);

// The header and one line per game and setting, lines ended by CR LF.
std::string BacktestCsv(const BacktestSeason& season, const BacktestResult& result);

// The chart: cumulative units by week for the side plays and for the totals
// plays, one line per number of games used, with the zero line, the axes and
// a legend.
std::string BacktestChartSvg(const BacktestSeason& season, const BacktestOptions& options,
                             const BacktestResult& result);

struct ReportFile {
  std::string path;  // as the user gave it
  std::string text;
};

// Writes the files. A regular file (or a missing one) is written under a
// temporary name in its directory, synced, then moved into place, replacing
// what was there; a link is followed and the file it names replaced, the
// link kept. A FIFO or a device is written in place. The directory must
// exist. Files in one directory go in together. On failure *error names the
// file.
bool WriteReportFiles(const std::vector<ReportFile>& files, std::string* error);

}  // namespace lm

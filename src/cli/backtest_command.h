// `linemaker backtest`: a past season replayed through the program's own
// ratings and plays, with a table on standard output and, when asked, the
// games as CSV and a chart as SVG.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kBacktestSyntax;

// The command with its streams given, for tests. Returns the exit status:
// 0 done, 1 a file could not be read or written or the input is malformed,
// 2 bad usage.
int RunBacktestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command as main runs it: the arguments after "backtest", the standard streams.
int BacktestCommand(const std::vector<std::string>& args);

}  // namespace lm

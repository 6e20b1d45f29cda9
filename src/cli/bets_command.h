// `linemaker bets [--data DIR] [--csv FILE]`: the user's bets with the
// closing-line value of each, and the totals by week and for the year.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kBetsSyntax;

// The command with its streams given, for tests. Returns 0 done; 1 a season
// or bets file that cannot be read, a file that cannot be written; 2 bad
// usage. Every failure is one line on err (a usage error adds the usage line).
int RunBets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command as main runs it.
int BetsCommand(const std::vector<std::string>& args);

}  // namespace lm

// `linemaker rate`: rates one game or every game of a week from a season
// directory and prints the figures, one line of name=value fields per game:
// the ratings, the teams' names and, given the lines, the plays the Picks
// command would recommend.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"
#include "records/season_files.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kRateSyntax;

// The command with its streams and the system date (YYMMDD) given, for tests.
// Returns the exit status: 0 done; 1 a file could not be read (or is
// damaged), the date is refused or the week has no games; 2 bad arguments
// or no such season directory.
// Every failure is one line on err naming what is wrong; a usage error adds
// the usage line. A date after the season's week dates gives week 21 with
// a note on err saying so.
int RunRate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int32_t systemToday);

// The command as main runs it: arguments after "rate", standard streams,
// today's date from the system clock.
int RateCommand(const std::vector<std::string>& args);

}  // namespace lm

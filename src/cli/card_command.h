// `linemaker card [--data DIR] [--week W] [--csv FILE]`: the week's games on
// one sheet with the plays the Picks screen would make against the stored
// lines, their edges and, once results are in, how they did.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kCardSyntax;

// The command with its streams and the system date (YYMMDD) given, for
// tests. Returns 0 done; 1 a season that cannot be read, a week without
// games, a file that cannot be written; 2 bad usage. Every failure is one
// line on err naming what is wrong (a usage error adds the usage line).
int RunCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int32_t systemToday);

// The command as main runs it.
int CardCommand(const std::vector<std::string>& args);

}  // namespace lm

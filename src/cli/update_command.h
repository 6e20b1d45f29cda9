// `linemaker update FILE [--data DIR]`: a file of games imported into the
// season as "Import Data..." does, under the season lock, the summary on one
// line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// linemaker update FILE [--data DIR]: 0 imported, 1 refused or failed (the
// message on standard error), 2 bad usage.
// With its streams given, for tests.
int RunUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Its options and help.
extern const CommandSyntax kUpdateSyntax;

// The command as main runs it.
int UpdateCommand(const std::vector<std::string>& args);

}  // namespace lm

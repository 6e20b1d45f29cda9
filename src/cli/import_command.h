// `linemaker import (GAMES.CSV --teams TEAMS.CSV | --sample SEASON) --into DIR [--results-through W] [--force]`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kImportSyntax;

// linemaker import ...: 0 done, 1 failed, 2 bad usage. With its streams
// given, for tests.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command as main runs it.
int ImportCommand(const std::vector<std::string>& args);

}  // namespace lm

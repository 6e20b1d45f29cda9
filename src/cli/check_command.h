// `linemaker check [--data DIR]`: the damage found in a season's files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its options and help.
extern const CommandSyntax kCheckSyntax;

// linemaker check [--data DIR]: prints the problems, one a line. Returns 0
// when there are none, 1 when there are, 2 on bad usage. With its streams
// given, for tests.
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command as main runs it.
int CheckCommand(const std::vector<std::string>& args);

}  // namespace lm

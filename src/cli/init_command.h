// `linemaker init DIR`: a season directory made from the shipped season.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

// Its help.
extern const CommandSyntax kInitSyntax;

// linemaker init DIR. Returns the exit status: 0 done, 1 failed, 2 bad
// usage. With its streams given, for tests.
int RunInit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command as main runs it.
int InitCommand(const std::vector<std::string>& args);

}  // namespace lm

// The program's command line.
#pragma once

#include <string>
#include <vector>

#include "common/option_parser.h"
#include "shell/program_state.h"

namespace lm {

struct CommandLine {
  RunOptions options;
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  // a usage error: one line
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);
extern const char* const kVersionText;
// A program run's usage and options (the commands have their own).
extern const CommandSyntax kRunSyntax;

}  // namespace lm

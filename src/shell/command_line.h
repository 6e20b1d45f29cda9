// The program's command line.
#pragma once

#include <string>
#include <vector>

#include "shell/program_state.h"

namespace lm {

struct CommandLine {
  RunOptions options;
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  // a usage error: one line
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
extern const char* const kVersionText;
// The usage line of a program run (without "usage: ").
extern const char* const kRunUsage;

}  // namespace lm

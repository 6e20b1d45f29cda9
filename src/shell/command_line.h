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

}  // namespace lm

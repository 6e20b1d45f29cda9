// The commands (linemaker NAME ...), one table: each one's syntax and the
// function main runs it with; and the program's help made from them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/option_parser.h"

namespace lm {

struct CliCommand {
  const CommandSyntax* syntax;
  int (*run)(const std::vector<std::string>& args);  // the arguments after the name; the exit status
};

std::span<const CliCommand> CliCommands();

// The command of that name, or nullptr.
const CliCommand* FindCliCommand(const std::string& name);

// linemaker --help: the usage of a run (run) and of every command, what
// each command does, the run's options. Within 80 columns.
std::string ProgramHelp(const CommandSyntax& run);

}  // namespace lm

// linemaker --help: the run's usage and every command's, within 80 columns.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "shell/command_line.h"

namespace lm {
namespace {

TEST(ProgramHelp, ListsEveryCommandWithinEightyColumns) {
  const std::string help = ProgramHelp(kRunSyntax);
  EXPECT_EQ(help.rfind(UsageLine(kRunSyntax) + "\n", 0), 0u) << help;
  for (const CliCommand& c : CliCommands()) {
    SCOPED_TRACE(c.syntax->name);
    // Its usage (as its own help gives it, after "usage: ") and its line in the list.
    std::string usage = UsageLine(*c.syntax).substr(7);
    EXPECT_NE(help.find("       " + usage + "\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  " + std::string(c.syntax->name) + " "), std::string::npos);
    EXPECT_EQ(FindCliCommand(c.syntax->name), &c);
  }
  EXPECT_EQ(FindCliCommand("help"), nullptr);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace lm

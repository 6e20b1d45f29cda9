// linemaker: the program and its command-line tools.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "database/import.h"
#include "database/season_check.h"
#include "database/shipped_season.h"
#include "picks/backtest_command.h"
#include "picks/bets_command.h"
#include "picks/card_command.h"
#include "picks/rate_command.h"
#include "shell/linemkr8.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);  // args after the command name
};

// Subcommands; anything else starts the program.
const Command kCommands[] = {
    {"rate", lm::RateCommand},         {"init", lm::InitCommand},   {"import", lm::ImportCommand},
    {"backtest", lm::BacktestCommand}, {"check", lm::CheckCommand},  {"card", lm::CardCommand},
    {"bets", lm::BetsCommand},         {nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) {
    for (const Command& c : kCommands) {
      if (c.name && args[0] == c.name) {
        // No exception leaves a command: should one escape (memory running
        // out), it is still an orderly failure with a message.
        try {
          return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const std::exception& e) {
          std::fprintf(stderr, "linemaker %s: %s\n", c.name, e.what());
          return 1;
        }
      }
    }
  }
  return lm::LinemakerMain(args);
}

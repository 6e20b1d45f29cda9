// linemaker: the program and its command-line tools.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/backtest_command.h"
#include "cli/bets_command.h"
#include "cli/card_command.h"
#include "cli/check_command.h"
#include "cli/import_command.h"
#include "cli/init_command.h"
#include "cli/rate_command.h"
#include "cli/update_command.h"
#include "shell/run_program.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);  // args after the command name
};

// Subcommands; anything else starts the program.
const Command kCommands[] = {
    {"rate", lm::RateCommand},         {"init", lm::InitCommand},   {"import", lm::ImportCommand},
    {"backtest", lm::BacktestCommand}, {"check", lm::CheckCommand}, {"update", lm::UpdateCommand},
    {"card", lm::CardCommand},         {"bets", lm::BetsCommand},   {nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit is a write error that every writer reports, not a death.
  std::signal(SIGXFSZ, SIG_IGN);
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

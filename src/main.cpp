// linemaker: the program and its command-line tools.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "shell/command_line.h"
#include "shell/run_program.h"

int main(int argc, char** argv) {
  // A file-size limit is a write error that every writer reports, not a death.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  // A command is the first word; anything else starts the program.
  if (!args.empty()) {
    if (const lm::CliCommand* c = lm::FindCliCommand(args[0])) {
      // No exception leaves a command: should one escape (memory running
      // out), it is still an orderly failure with a message.
      try {
        return c->run(std::vector<std::string>(args.begin() + 1, args.end()));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "linemaker %s: %s\n", c->syntax->name, e.what());
        return 1;
      }
    }
  }
  // The program's help lists the commands too.
  if (const lm::CommandLine cl = lm::ParseCommandLine(args); cl.showHelp) {
    std::fputs(lm::ProgramHelp(lm::kRunSyntax).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  return lm::LinemakerMain(args);
}

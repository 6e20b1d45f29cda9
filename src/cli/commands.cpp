// The commands' table and the program's help.
#include "cli/commands.h"

#include "cli/backtest_command.h"
#include "cli/bets_command.h"
#include "cli/card_command.h"
#include "cli/check_command.h"
#include "cli/import_command.h"
#include "cli/init_command.h"
#include "cli/rate_command.h"
#include "cli/update_command.h"

namespace lm {

namespace {

// In the order the help lists them.
const CliCommand kCommands[] = {
    {&kInitSyntax, InitCommand},         {&kImportSyntax, ImportCommand}, {&kRateSyntax, RateCommand},
    {&kBacktestSyntax, BacktestCommand}, {&kCardSyntax, CardCommand},     {&kBetsSyntax, BetsCommand},
    {&kCheckSyntax, CheckCommand},       {&kUpdateSyntax, UpdateCommand},
};

}  // namespace

// The span looks straight into the static table, so it stays valid for the whole run, as do the
// pointers FindCliCommand gives out.
std::span<const CliCommand> CliCommands() { return kCommands; }

const CliCommand* FindCliCommand(const std::string& name) {
  // The name has to match exactly, case included.
  for (const CliCommand& c : kCommands)
    if (name == c.syntax->name) return &c;
  return nullptr;
}

std::string ProgramHelp(const CommandSyntax& run) {
  std::string t = UsageLine(run) + "\n";
  // The 7 spaces written first are passed to WrappedText as columns already taken, and 19 is the
  // indent of continued lines. Both 7s have to change together, or long usages break at the wrong
  // column.
  for (const CliCommand& c : kCommands)
    t += "       " + WrappedText(std::string("linemaker ") + c.syntax->name + " " + c.syntax->usage, 19, 7) + "\n";
  t += std::string("\n") + run.about + "\n\n";
  for (const CliCommand& c : kCommands) t += ListLine(c.syntax->name, c.syntax->summary);
  t += "\n" + OptionsText(run.options);
  // The slash switches and --help are not taken from run.options, so their lines are written out
  // here.
  t += ListLine("/B", "treat the display as monochrome");
  t += ListLine("/M", "use the Monochrome colour scheme");
  t += ListLine("-h, --help", "this text; linemaker COMMAND --help: the command's options");
  t += "\nMore in the manual: man linemaker\n";
  return t;
}

}  // namespace lm

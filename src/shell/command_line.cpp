// The command line: the two display switches ("/B", "/M", anywhere and in
// either case) and the options.
#include <optional>
#include <string>

#include "common/iso_date.h"
#include "common/option_parser.h"
#include "common/text.h"
#include "common/whole_number.h"
#include "records/season_shape.h"
#include "shell/command_line.h"

namespace lm {

const char* const kVersionText = "Linemaker 8.0";
// The options of a program run.
constexpr OptionSpec kRunOptions[] = {
    {"--data", "DIR", "work on the season files in DIR (default: the current directory)"},
    {"--today", "YYYY-MM-DD", "the date the program takes as today (default: the system date)"},
    {"--week", "W|next",
     "start in week W (1..21, or 1..22 in a season of 18 weeks), or next: the first week with a game without "
     "results, instead of the week of today's date"},
    {"--printer", "TARGET",
     "where printed reports go: a file or device, or |COMMAND (default: $LINEMAKER_PRINTER, else the file LPT1.PRN "
     "in DIR)",
     true},
    {"--keys", "FILE",
     "run without a terminal, reading the keys from FILE: one key a line (Enter, Esc, Down, F1, Alt+S, a single "
     "character ...), text:TEXT, mouse:click ROW COL, wait:TICKS, and snap, which prints the screen; the run ends "
     "where the file does"},
    {"--version", nullptr, "the program's name and version"},
};

const CommandSyntax kRunSyntax{
    "", "[--data DIR] [--today YYYY-MM-DD] [--week W|next] [--printer TARGET] [--keys FILE] [/B] [/M]",
    "the full-screen program",
    "Without a command, linemaker is the full-screen program on the season in DIR.\n"
    "/B treats the display as monochrome, /M uses the Monochrome colour scheme.",
    kRunOptions};

namespace {

// Sets the option's value; false (and cl.error) when the value is refused.
bool SetOption(CommandLine& cl, const std::string& name, const std::string& value) {
  RunOptions& o = cl.options;
  if (name == "--data") {
    o.dataDir = value;
  } else if (name == "--printer") {
    o.printer = value;
  } else if (name == "--keys") {
    o.keysFile = value;
  } else if (name == "--week") {
    // A season has 21 or 22 weeks; start-up holds the week to the season's.
    const std::optional<int> w = ParseWholeNumber(value, 1, kMaxWeeks);
    if (!w && value != "next") {
      cl.error = "--week needs a week from 1 to 22 or next, not '" + value + "'";
      return false;
    }
    o.week = w;
    o.weekWithoutResults = !w;
  } else {
    const std::optional<CalendarDay> d = ParseIsoDate(value);
    if (!d) {
      cl.error = "--today needs a date as YYYY-MM-DD, not '" + value + "'";
      return false;
    }
    o.today = DateTime{d->year, d->month, d->day, 10, 0, 0};
  }
  return true;
}

bool HasDisplaySwitch(const std::string& word) {
  const std::string upper = Capitals(word);
  return upper.find("/B") != std::string::npos || upper.find("/M") != std::string::npos;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  RunOptions& o = cl.options;
  const ParsedArgs parsed = ParseArgs(kRunSyntax, args);
  if (parsed.help) {
    cl.showHelp = true;
    return cl;
  }
  if (!parsed.error.empty()) {
    cl.error = parsed.error;
    return cl;
  }
  for (const auto& [name, value] : parsed.given) {
    if (name == "--version") {
      cl.showVersion = true;
    } else if (!SetOption(cl, name, value)) {
      return cl;
    }
  }
  // The display switches may stand anywhere in the words of the command
  // line, also inside another word; the values of the options above are
  // not part of it, so that a path such as /home/mary does not pass for a
  // switch. A word without a switch is a mistake, not something to ignore.
  std::string dosLine;
  for (const std::string& a : parsed.operands) {
    if (!HasDisplaySwitch(a)) {
      cl.error = "unexpected argument '" + a + "' (the commands and options are listed by linemaker --help)";
      return cl;
    }
    if (!dosLine.empty()) dosLine += ' ';
    dosLine += a;
  }
  const std::string upper = Capitals(dosLine);
  o.dosLine = dosLine;
  o.monochromeDisplay = upper.find("/B") != std::string::npos;
  o.monochromeScheme = upper.find("/M") != std::string::npos;
  return cl;
}

}  // namespace lm

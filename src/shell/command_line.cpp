// The command line: the two display switches ("/B", "/M", anywhere and in
// either case) and the options.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "common/iso_date.h"
#include "common/whole_number.h"
#include "shell/command_line.h"

namespace lm {

const char* const kVersionText = "Linemaker 8.0";
const char* const kRunUsage =
    "linemaker [--data DIR] [--today YYYY-MM-DD] [--week W|next] [--printer TARGET] [--keys FILE] [/B] [/M]";

namespace {

// The options that take a value.
constexpr const char* kValueOptions[] = {"--data", "--today", "--week", "--printer", "--keys"};

bool TakesValue(const std::string& name) {
  for (const char* o : kValueOptions)
    if (name == o) return true;
  return false;
}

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
    const std::optional<int> w = ParseWholeNumber(value, 1, 21);
    if (!w && value != "next") {
      cl.error = "--week needs a week from 1 to 21 or next, not '" + value + "'";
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
  std::string upper = word;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find("/B") != std::string::npos || upper.find("/M") != std::string::npos;
}

}  // namespace

std::string UsageText() {
  return std::string("usage: ") + kRunUsage +
         "\n"
         "       linemaker init DIR\n"
         "       linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--results-through W] [--force]\n"
         "       linemaker rate [--data DIR] [--today YYYY-MM-DD] [--week W|next] [--games N]\n"
         "                      [--last-year on|off] [--spread X] [--total Y] (HOME VISITOR | --all)\n"
         "       linemaker backtest (GAMES.CSV --teams TEAMS.CSV | --data DIR) [--games N|A-B]\n"
         "                      [--weeks A-B] [--last-year auto|on|off] [--vig TENTHS] [--by-week]\n"
         "                      [--by-edge] [--csv FILE] [--plot FILE.svg]\n"
         "       linemaker card [--data DIR] [--week W] [--csv FILE]\n"
         "       linemaker bets [--data DIR] [--csv FILE]\n"
         "       linemaker check [--data DIR] [--repair]\n"
         "       linemaker update FILE [--data DIR]\n"
         "\n"
         "  init                make a season directory from the shipped season\n"
         "  import              make a season directory from a real season's CSV files\n"
         "  rate                print the ratings of a game, or of every game of the week\n"
         "  backtest            replay a past season's games through the ratings and plays\n"
         "                      and grade them against the closing lines (default: 11 games,\n"
         "                      weeks 1-17, last year's games in weeks 1-5, vig 100 = 10 %),\n"
         "                      with the win rates' 95 % intervals and the naive rules beside\n"
         "  card                the week's games, plays, edges and results on one sheet\n"
         "  bets                your bets with their closing-line value, by week and for the year\n"
         "  check               list the damage found in the season files\n"
         "  update              import a file of games (lines and results, such as a week cut\n"
         "                      from a games CSV) into the season, as Picks and Data Entry\n"
         "                      would store them; all of it or nothing\n"
         "\n"
         "  --games N|A-B       rate, backtest: the recent games a rating uses, 4 to 11, as\n"
         "                      \"Previous Games Used...\" offers\n"
         "  --spread X          rate: the home team's line, and --total Y the totals line,\n"
         "                      in whole or half points below 100 (-3.5, 41)\n"
         "\n"
         "  --data DIR          work on the season files in DIR (default: the current directory)\n"
         "  --today YYYY-MM-DD  the date the program takes as today (default: the system date)\n"
         "  --week W|next       start in week W (1..21), or next: the first week with a game\n"
         "                      without results, instead of the week of today's date\n"
         "  --printer TARGET    where printed reports go: a file or device, or |COMMAND\n"
         "                      (default: $LINEMAKER_PRINTER, else the file LPT1.PRN in DIR)\n"
         "  --keys FILE         run without a terminal, reading the keys from FILE: one key a\n"
         "                      line (Enter, Esc, Down, F1, Alt+S, a single character ...),\n"
         "                      text:TEXT, mouse:click ROW COL, wait:TICKS, and snap, which\n"
         "                      prints the screen; the run ends where the file does\n"
         "  /B                  treat the display as monochrome\n"
         "  /M                  use the Monochrome colour scheme\n"
         "  --help, --version   this text; the program's name and version\n"
         "\n"
         "More in the manual: man linemaker\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  RunOptions& o = cl.options;
  std::string dosLine;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      cl.showHelp = true;
      continue;
    }
    if (a == "--version") {
      cl.showVersion = true;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') {
      std::string name = a, value;
      bool hasValue = false;
      if (const size_t eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        hasValue = true;
      }
      if (!TakesValue(name)) {
        cl.error = "unknown option '" + a + "'";
        return cl;
      }
      if (!hasValue) {
        // The next word is the value, unless it is another option: then
        // this option's value was left out (a value that begins with "--"
        // is given as --option=VALUE).
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
          cl.error = "option '" + name + "' needs a value" +
                     (i + 1 < args.size() ? ", but the next word is the option '" + args[i + 1] + "'" : "");
          return cl;
        }
        value = args[++i];
      }
      if (value.empty() && name != "--printer") {  // an empty --data would quietly mean "."
        cl.error = "option '" + name + "' needs a value that is not empty";
        return cl;
      }
      if (!SetOption(cl, name, value)) return cl;
      continue;
    }
    // The display switches may stand anywhere in the words of the command
    // line, also inside another word; the values of the options above are
    // not part of it, so that a path such as /home/mary does not pass for a
    // switch. A word without a switch is a mistake, not something to ignore.
    if (!HasDisplaySwitch(a)) {
      cl.error = "unexpected argument '" + a + "' (the commands and options are listed by linemaker --help)";
      return cl;
    }
    if (!dosLine.empty()) dosLine += ' ';
    dosLine += a;
  }
  std::string upper = dosLine;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  o.dosLine = dosLine;
  o.monochromeDisplay = upper.find("/B") != std::string::npos;
  o.monochromeScheme = upper.find("/M") != std::string::npos;
  return cl;
}

}  // namespace lm

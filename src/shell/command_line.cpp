// The command line: the two display switches of the old program ("/B",
// "/M", anywhere and in either case) and the options of this one.
#include <algorithm>
#include <cctype>
#include <string>

#include "shell/command_line.h"

namespace lm {

const char* const kVersionText = "Linemaker 8.0";

namespace {

bool ParseDate(const std::string& text, DateTime& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m == 2 && d == 29 && !leap) return false;
  out = DateTime{y, m, d, 10, 0, 0};
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: linemaker [--data DIR] [--today YYYY-MM-DD] [--printer TARGET] [--keys FILE] [/B] [/M]\n"
         "       linemaker init DIR\n"
         "       linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--results-through W] [--force]\n"
         "       linemaker rate [--data DIR] [--today YYYY-MM-DD] [--week W] [--games N]\n"
         "                      [--last-year on|off] (HOME VISITOR | --all)\n"
         "       linemaker backtest GAMES.CSV --teams TEAMS.CSV [--games N|A-B] [--weeks A-B]\n"
         "                      [--last-year auto|on|off] [--vig TENTHS] [--by-week]\n"
         "                      [--csv FILE] [--plot FILE.svg]\n"
         "\n"
         "  init                make a season directory from the shipped season\n"
         "  import              make a season directory from a real season's CSV files\n"
         "  rate                print the ratings of a game, or of every game of the week\n"
         "  backtest            replay a past season's games through the ratings and plays\n"
         "                      and grade them against the closing lines (default: 11 games,\n"
         "                      weeks 1-17, last year's games in weeks 1-5, vig 100 = 10 %)\n"
         "\n"
         "  --data DIR          work on the season files in DIR (default: the current directory)\n"
         "  --today YYYY-MM-DD  the date the program takes as today (default: the system date)\n"
         "  --printer TARGET    where printed reports go: a file or device, or |COMMAND\n"
         "                      (default: $LINEMAKER_PRINTER, else the file LPT1.PRN in DIR)\n"
         "  --keys FILE         run without a terminal, reading the keys from FILE: one key a\n"
         "                      line (Enter, Esc, Down, F1, Alt+S, a single character ...),\n"
         "                      text:TEXT, mouse:click ROW COL, wait:TICKS, and snap, which\n"
         "                      prints the screen; the run ends where the file does\n"
         "  /B                  treat the display as monochrome\n"
         "  /M                  use the Monochrome colour scheme\n"
         "  --help, --version   this text; the program's name and version\n";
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
      if (name != "--data" && name != "--today" && name != "--printer" && name != "--keys") {
        cl.error = "unknown option '" + a + "'";
        return cl;
      }
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          cl.error = "option '" + name + "' needs a value";
          return cl;
        }
        value = args[++i];
      }
      if (name == "--data") {
        o.dataDir = value;
      } else if (name == "--printer") {
        o.printer = value;
      } else if (name == "--keys") {
        o.keysFile = value;
      } else {
        DateTime d;
        if (!ParseDate(value, d)) {
          cl.error = "--today needs a date as YYYY-MM-DD, not '" + value + "'";
          return cl;
        }
        o.today = d;
      }
      continue;
    }
    // The words of the old program's command line: the switches may stand
    // anywhere in it, also inside another word. The values of the options
    // above are not part of it, so that a path such as /home/mary does not
    // pass for a switch.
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

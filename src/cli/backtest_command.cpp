#include "cli/backtest_command.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "common/whole_number.h"
#include "database/import.h"
#include "database/season_read.h"
#include "picks/backtest.h"
#include "picks/backtest_output.h"
#include "picks/stored_season.h"

namespace lm {
namespace {

constexpr const char* kUsage =
    "usage: linemaker backtest (GAMES.CSV --teams TEAMS.CSV | --data DIR) [--games N|A-B] [--last-year auto|on|off] "
    "[--weeks A-B] [--vig TENTHS] [--by-week] [--by-edge] [--csv FILE] [--plot FILE.svg]";
constexpr const char* kPrefix = "linemaker backtest: ";

// N, or A-B with A <= B, each within lo..hi.
bool Range(const std::string& s, int lo, int hi, int& first, int& last) {
  const size_t dash = s.find('-');
  const auto a = ParseWholeNumber(s.substr(0, dash), lo, hi);
  const auto b = dash == std::string::npos ? a : ParseWholeNumber(s.substr(dash + 1), lo, hi);
  if (!a || !b || *a > *b) return false;
  first = *a;
  last = *b;
  return true;
}

struct Arguments {
  std::string games, teams, csv, plot, data;
  BacktestOptions options;
  bool gamesGiven = false, vigGiven = false, weeksGiven = false;
};

// The arguments into a; false and *why (one line) when they are refused.
bool Parse(const std::vector<std::string>& args, Arguments& a, std::string* why) {
  auto fail = [why](const std::string& reason) {
    *why = reason;
    return false;
  };
  bool seen[5] = {};  // --games, --last-year, --weeks, --vig, --by-week given already
  BacktestOptions& o = a.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--by-week") {
      if (seen[4]) return fail("option '--by-week' is given twice");
      seen[4] = o.byWeek = true;
      continue;
    }
    if (arg == "--by-edge") {
      if (o.byEdge) return fail("option '--by-edge' is given twice");
      o.byEdge = true;
      continue;
    }
    if (arg == "--teams" || arg == "--csv" || arg == "--plot" || arg == "--data") {
      std::string& target = arg == "--teams" ? a.teams : arg == "--csv" ? a.csv : arg == "--plot" ? a.plot : a.data;
      if (!target.empty()) return fail("option '" + arg + "' is given twice");
      if (!hasValue || args[i + 1].empty())
        return fail("option '" + arg + "' needs " + (arg == "--data" ? "a directory" : "a file name"));
      target = args[++i];
      continue;
    }
    if (arg == "--games" || arg == "--last-year" || arg == "--weeks" || arg == "--vig") {
      const int k = arg == "--games" ? 0 : arg == "--last-year" ? 1 : arg == "--weeks" ? 2 : 3;
      if (seen[k]) return fail("option '" + arg + "' is given twice");
      if (!hasValue) return fail("option '" + arg + "' needs a value");
      seen[k] = true;
      const std::string& v = args[++i];
      const std::string given = ", not '" + v + "'";
      if (k == 0) {
        // The numbers of games "Previous Games Used..." offers.
        if (!Range(v, 4, 11, o.firstGamesUsed, o.lastGamesUsed))
          return fail("--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers" +
                      given);
      } else if (k == 1) {
        if (v == "auto")
          o.lastYear = LastYearMode::kAuto;
        else if (v == "on")
          o.lastYear = LastYearMode::kOn;
        else if (v == "off")
          o.lastYear = LastYearMode::kOff;
        else
          return fail("--last-year takes auto, on or off" + given);
      } else if (k == 2) {
        if (!Range(v, 1, kRegularWeeks, o.firstWeek, o.lastWeek))
          return fail("--weeks needs a week W or weeks A-B with A <= B, from 1 to 17" + given);
      } else {
        const auto vig = ParseWholeNumber(v, 0, 999);
        if (!vig) return fail("--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %)" + given);
        o.vig = *vig;
      }
      continue;
    }
    if (!arg.empty() && arg[0] == '-') return fail("unknown option '" + arg + "'");
    if (arg.empty()) return fail("the games file's name is empty");
    if (!a.games.empty()) return fail("unexpected argument '" + arg + "' (the games file is " + a.games + ")");
    a.games = arg;
  }
  a.gamesGiven = seen[0];
  a.weeksGiven = seen[2];
  a.vigGiven = seen[3];
  // A games file with its teams, or a season directory: one of the two.
  if (a.data.empty()) {
    if (a.games.empty()) return fail("the games file (GAMES.CSV) or --data DIR is missing");
    if (a.teams.empty()) return fail("--teams TEAMS.CSV is missing");
  } else if (!a.games.empty() || !a.teams.empty()) {
    return fail("--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two");
  }
  if (!a.csv.empty() && a.csv == a.plot) return fail("--csv and --plot name the same file, " + a.csv);
  return true;
}

// The user's own season: its stored lines and results, the weeks with
// results only, the games used and the vig of its CONFIG.DAT unless given.
bool SeasonFromDirectory(Arguments& a, BacktestSeason& season, std::string& error) {
  StoredSeason stored;
  const SeasonReader reader(a.data);  // no save changes the files while they are read
  if (error = reader.Damage({kTotalsLinesFile}); !error.empty()) return false;
  if (!ReadStoredSeason(reader.dir(), &stored, &error)) return false;
  season = std::move(stored.season);
  BacktestOptions& o = a.options;
  if (!a.gamesGiven) o.firstGamesUsed = o.lastGamesUsed = stored.settings.PreviousGamesUsed;
  if (!a.vigGiven) o.vig = stored.settings.VigRate;
  const int lastWithResults = LastWeekWithResults(season);
  if (lastWithResults == 0) {
    error = a.data + ": no game of the season has results yet";
    return false;
  }
  if (!a.weeksGiven) {
    o.firstWeek = 1;
    o.lastWeek = lastWithResults;
  } else if (o.firstWeek > lastWithResults) {
    error = a.data + ": no week from " + std::to_string(o.firstWeek) + " on has results (the last is week " +
            std::to_string(lastWithResults) + ")";
    return false;
  } else {
    o.lastWeek = std::min(o.lastWeek, lastWithResults);
  }
  return true;
}

}  // namespace

int RunBacktestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Arguments a;
  std::string why;
  if (!Parse(args, a, &why)) {
    err << kPrefix << why << '\n' << kUsage << '\n';
    return 2;
  }
  std::string error;
  BacktestSeason season;
  if (!a.data.empty()) {
    if (!SeasonFromDirectory(a, season, error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
  } else {
    ImportInput in;
    in.gamesName = a.games;
    in.teamsName = a.teams;
    if (!ReadInputFile(a.games, in.gamesText, &error) || !ReadInputFile(a.teams, in.teamsText, &error) ||
        !BuildBacktestSeason(in, &season, &error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
  }
  const BacktestResult result = RunBacktest(season, a.options);

  std::vector<ReportFile> files;
  std::string toOutput;  // a file named "-": standard output, before the table
  auto add = [&](const std::string& path, std::string text) {
    if (path == "-")
      toOutput += text;
    else if (!path.empty())
      files.push_back({path, std::move(text)});
  };
  if (!a.csv.empty()) add(a.csv, BacktestCsv(season, result));
  if (!a.plot.empty()) add(a.plot, BacktestChartSvg(season, a.options, result));
  if (!files.empty() && !WriteReportFiles(files, &error)) {
    err << kPrefix << error << '\n';
    return 1;
  }
  out << toOutput << BacktestTable(season, a.options, result);
  out.flush();
  if (!out) {
    err << kPrefix << "cannot write the table to standard output\n";
    return 1;
  }
  return 0;
}

int BacktestCommand(const std::vector<std::string>& args) { return RunBacktestCommand(args, std::cout, std::cerr); }

}  // namespace lm

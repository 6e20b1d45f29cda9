/*
 * Runs the backtest command from argument list to exit code. Parse turns the arguments into one
 * Arguments record and refuses unknown or repeated options; the season then comes either from a
 * games file with its teams file or from a season directory, which also fills in options the user
 * left out. RunBacktest works on that season, the report files are written next, and the table
 * goes to the output stream last. The exit code is 2 for bad usage, 1 for a failure while reading
 * or writing, and 0 for success.
 */
#include "picks/backtest_command.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "common/whole_number.h"
#include "database/import.h"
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
  // Without a dash find gives npos, so substr takes the whole text and the one number serves as
  // both ends: "4" gives 4 to 4, "3-7" gives 3 to 7. first and last are set only after both
  // numbers pass, so a refused range leaves them unchanged.
  const size_t dash = s.find('-');
  const auto a = ParseWholeNumber(s.substr(0, dash), lo, hi);
  const auto b = dash == std::string::npos ? a : ParseWholeNumber(s.substr(dash + 1), lo, hi);
  if (!a || !b || *a > *b) return false;
  first = *a;
  last = *b;
  return true;
}

// The three flags record what the user typed, since a value alone cannot tell a default from the
// same value given on purpose. SeasonFromDirectory relies on them.
struct Arguments {
  std::string games, teams, csv, plot, data;
  BacktestOptions options;
  bool gamesGiven = false, vigGiven = false, weeksGiven = false;
};

bool Parse(const std::vector<std::string>& args, Arguments& a) {
  bool seen[5] = {};  // --games, --last-year, --weeks, --vig, --by-week given already
  BacktestOptions& o = a.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--by-week") {
      if (seen[4]) return false;
      seen[4] = o.byWeek = true;
      continue;
    }
    if (arg == "--by-edge") {
      if (o.byEdge) return false;
      o.byEdge = true;
      continue;
    }
    if (arg == "--teams" || arg == "--csv" || arg == "--plot" || arg == "--data") {
      std::string& target = arg == "--teams" ? a.teams : arg == "--csv" ? a.csv : arg == "--plot" ? a.plot : a.data;
      // A target that is already filled means the option was repeated. An empty value is refused
      // too, or a later repeat would go unnoticed.
      if (!hasValue || !target.empty() || args[i + 1].empty()) return false;
      target = args[++i];
      continue;
    }
    if (arg == "--games" || arg == "--last-year" || arg == "--weeks" || arg == "--vig") {
      const int k = arg == "--games" ? 0 : arg == "--last-year" ? 1 : arg == "--weeks" ? 2 : 3;
      if (!hasValue || seen[k]) return false;
      seen[k] = true;
      const std::string& v = args[++i];
      if (k == 0) {
        if (!Range(v, 1, kSlots, o.firstGamesUsed, o.lastGamesUsed)) return false;
      } else if (k == 1) {
        if (v == "auto")
          o.lastYear = LastYearMode::kAuto;
        else if (v == "on")
          o.lastYear = LastYearMode::kOn;
        else if (v == "off")
          o.lastYear = LastYearMode::kOff;
        else
          return false;
      } else if (k == 2) {
        if (!Range(v, 1, kRegularWeeks, o.firstWeek, o.lastWeek)) return false;
      } else {
        const auto vig = ParseWholeNumber(v, 0, 999);
        if (!vig) return false;
        o.vig = *vig;
      }
      continue;
    }
    if (arg.empty() || arg[0] == '-' || !a.games.empty()) return false;
    a.games = arg;
  }
  a.gamesGiven = seen[0];
  a.weeksGiven = seen[2];
  a.vigGiven = seen[3];
  // A games file with its teams, or a season directory: one of the two.
  if (a.data.empty() ? a.games.empty() || a.teams.empty() : !a.games.empty() || !a.teams.empty()) return false;
  // Both reports under one path would overwrite each other. Without a CSV the test passes at once,
  // so two empty names do not count as equal.
  return a.csv.empty() || a.csv != a.plot;
}

// The user's own season: its stored lines and results, the weeks with
// results only, the games used and the vig of its CONFIG.DAT unless given.
bool SeasonFromDirectory(Arguments& a, BacktestSeason& season, std::string& error) {
  StoredSeason stored;
  if (!ReadStoredSeason(a.data, &stored, &error)) return false;
  season = std::move(stored.season);
  BacktestOptions& o = a.options;
  if (!a.gamesGiven) o.firstGamesUsed = o.lastGamesUsed = stored.settings.PreviousGamesUsed;
  if (!a.vigGiven) o.vig = stored.settings.VigRate;
  const int lastWithResults = LastWeekWithResults(season);
  if (lastWithResults == 0) {
    error = a.data + ": no game of the season has results yet";
    return false;
  }
  // With results through week 9, no --weeks means 1-9, a given 5-12 is cut to 5-9, and 10-12 is an
  // error.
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
  if (!Parse(args, a)) {
    err << kUsage << '\n';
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
    // The steps stop at the first failure, so error holds the reason of that step and the season
    // is built only once both texts are read.
    if (!ReadInputFile(a.games, in.gamesText, &error) || !ReadInputFile(a.teams, in.teamsText, &error) ||
        !BuildBacktestSeason(in, &season, &error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
  }
  const BacktestResult result = RunBacktest(season, a.options);

  std::vector<ReportFile> files;
  if (!a.csv.empty()) files.push_back({a.csv, BacktestCsv(season, result)});
  if (!a.plot.empty()) files.push_back({a.plot, BacktestChartSvg(season, a.options, result)});
  if (!files.empty() && !WriteReportFiles(files, &error)) {
    err << kPrefix << error << '\n';
    return 1;
  }
  out << BacktestTable(season, a.options, result);
  // Flushing now makes a failed write show in the stream's state while the exit code can still
  // report it.
  out.flush();
  if (!out) {
    err << kPrefix << "cannot write the table to standard output\n";
    return 1;
  }
  return 0;
}

int BacktestCommand(const std::vector<std::string>& args) { return RunBacktestCommand(args, std::cout, std::cerr); }

}  // namespace lm

/*
 * Turns the arguments of `linemaker backtest` into one replay of past games and prints its table,
 * with an optional CSV and chart. The arguments are checked first, and a sample season is resolved
 * there into ordinary games and teams files. A season then comes either from a directory's stored
 * files or from a games file with its teams. Several seasons from a games file leave early for the
 * pooled run, while a single season has its weeks fitted to what it holds before it is replayed.
 * Arguments carries the options between these steps, and the directory path fills in those the
 * user did not give, so it must run before the replay.
 */
#include "cli/backtest_command.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>

#include "cli/report_output.h"
#include "cli/sample_data.h"
#include "common/half_points.h"
#include "common/whole_number.h"
#include "database/import.h"
#include "database/season_read.h"
#include "picks/backtest.h"
#include "picks/multi_season_backtest.h"
#include "picks/stored_season.h"
#include "reports/backtest_output.h"
#include "reports/backtest_table.h"
#include "reports/multi_season_output.h"

namespace lm {
namespace {

// Parse matches these names by string and has no final else, so an option added here also needs a
// branch there, or its value is dropped without a message. The entries with a null second field
// are those whose value Parse does not read.
constexpr OptionSpec kBacktestOptions[] = {
    {"--teams", "TEAMS.CSV", "the teams file of GAMES.CSV"},
    {"--data", "DIR",
     "instead, the season in DIR: its stored lines and results, the weeks with results, the games used and vig of its "
     "CONFIG.DAT"},
    {"--sample", "SEASON",
     "instead, a sample season shipped with the program: 1996 (or 1995-1996), or one of 2002 to 2023"},
    {"--games", "N|A-B", "the recent games a rating uses, 4 to 11, or a range of them to compare (default: 11)"},
    {"--weeks", "A-B", "the weeks to replay, 1 to 17 or 18 (default: every regular week)"},
    {"--seasons", "A-B",
     "the seasons of GAMES.CSV to replay, each with the season before it, and pooled (default: every season that has "
     "one before it)"},
    {"--min-edge", "E", "make no play whose edge is below E points (default: every play)"},
    {"--last-year", "auto|on|off", "last season's games: in weeks 1-5 (auto, the default), all season, or not at all"},
    {"--vig", "TENTHS", "the vig in tenths of a percent, 0 to 999 (default: 100 = 10 %)"},
    {"--by-week", nullptr, "add a row per week"},
    {"--by-edge", nullptr, "add the results by the edge between the model and the line"},
    {"--csv", "FILE", "also write one row per game and setting to FILE"},
    {"--plot", "FILE.svg",
     "also draw the cumulative units week by week into FILE.svg (for either, -: standard output, in place of the "
     "table)"},
};

}  // namespace

// Parsing, help and usage errors all work from this one object. The synopsis is written by hand
// apart from kBacktestOptions, so a changed option has to be changed in both.
const CommandSyntax kBacktestSyntax{
    "backtest",
    "(GAMES.CSV --teams TEAMS.CSV | --data DIR | --sample SEASON) [--games N|A-B] [--weeks A-B] [--seasons A-B] "
    "[--min-edge E] [--last-year auto|on|off] [--vig TENTHS] [--by-week] [--by-edge] [--csv FILE] [--plot FILE.svg]",
    "replay a past season's games through the ratings and plays and grade them against the closing lines, with the win "
    "rates' 95 % intervals and the naive rules beside",
    "Replay past seasons' games through the ratings and plays, each week rated\n"
    "from earlier weeks only, and grade them against the closing lines: W-L-P, the\n"
    "win rate with its 95 % interval and the units, with naive rules beside; over\n"
    "many seasons, each season's record and the pooled one, and how close the\n"
    "projections and the closing lines come to the real scores.",
    kBacktestOptions};

namespace {

constexpr const char* kPrefix = "linemaker backtest: ";

// N, or A-B with A <= B, each within lo..hi.
bool Range(const std::string& s, int lo, int hi, int& first, int& last) {
  // Without a dash, substr(0, npos) is the whole text and b copies a, so "7" gives 7 and 7, while
  // "5-9" gives 5 and 9 and "9-5" is refused. The outputs are written only on success, so a
  // refused value leaves the earlier ones as they were.
  const size_t dash = s.find('-');
  const auto a = ParseWholeNumber(s.substr(0, dash), lo, hi);
  const auto b = dash == std::string::npos ? a : ParseWholeNumber(s.substr(dash + 1), lo, hi);
  if (!a || !b || *a > *b) return false;
  first = *a;
  last = *b;
  return true;
}

// What Parse hands on. After it succeeds with sampleError empty, either data is set or both games
// and teams are, never a mixture; the caller relies on this to choose its path by data alone.
struct Arguments {
  std::string games, teams, csv, plot, data, sample;
  std::string sampleError;  // the sample season asked for is not there
  int firstSeason = 0, lastSeason = 0;  // --seasons (or --sample's); 0: every season with one before it
  BacktestOptions options;
  // Whether the user typed the option, which its value cannot tell: `--games 11` equals the
  // default, yet it must win over the count stored in a season directory.
  bool gamesGiven = false, vigGiven = false, weeksGiven = false;
};

// The arguments into a; false and *why (one line) when they are refused.
bool Parse(const ParsedArgs& parsed, Arguments& a, std::string* why) {
  // Returns false so that each refusal can be written as a single `return fail(...)`.
  auto fail = [why](const std::string& reason) {
    *why = reason;
    return false;
  };
  BacktestOptions& o = a.options;
  for (const auto& [name, v] : parsed.given) {
    const std::string given = ", not '" + v + "'";
    if (name == "--by-week") {
      o.byWeek = true;
    } else if (name == "--by-edge") {
      o.byEdge = true;
    } else if (name == "--teams") {
      a.teams = v;
    } else if (name == "--csv") {
      a.csv = v;
    } else if (name == "--plot") {
      a.plot = v;
    } else if (name == "--data") {
      a.data = v;
    } else if (name == "--sample") {
      a.sample = v;
    } else if (name == "--games") {
      // The numbers of games "Previous Games Used..." offers.
      if (!Range(v, 4, 11, o.firstGamesUsed, o.lastGamesUsed))
        return fail("--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers" +
                    given);
    } else if (name == "--last-year") {
      if (v == "auto")
        o.lastYear = LastYearMode::kAuto;
      else if (v == "on")
        o.lastYear = LastYearMode::kOn;
      else if (v == "off")
        o.lastYear = LastYearMode::kOff;
      else
        return fail("--last-year takes auto, on or off" + given);
    } else if (name == "--weeks") {
      // The season's length is not known yet, so the longest one is allowed here; the week range
      // is cut to the real season once that has been read.
      if (!Range(v, 1, kMaxRegularWeeks, o.firstWeek, o.lastWeek))
        return fail("--weeks needs a week W or weeks A-B with A <= B, from 1 to 17 (18 in a season of 18 weeks)" +
                    given);
    } else if (name == "--seasons") {
      // The lower limit of 1995 also keeps a given season from being 0, which stands for "not
      // given" in firstSeason.
      if (!Range(v, 1995, 2094, a.firstSeason, a.lastSeason))
        return fail("--seasons needs a season YEAR or seasons A-B with A <= B, such as 2003-2023" + given);
    } else if (name == "--min-edge") {
      const std::optional<int> tenths = ParseHalfPoints(v, false);
      if (!tenths || *tenths <= 0)
        return fail("--min-edge needs an edge in points above 0, a whole or half point such as 1.5" + given);
      o.minEdgeTenths = *tenths;
    } else if (name == "--vig") {
      const auto vig = ParseWholeNumber(v, 0, 999);
      if (!vig) return fail("--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %)" + given);
      o.vig = *vig;
    }
  }
  for (const std::string& arg : parsed.operands) {
    // An empty name has to be refused here, because the checks below read an empty games as no
    // file given.
    if (arg.empty()) return fail("the games file's name is empty");
    if (!a.games.empty()) return fail("unexpected argument '" + arg + "' (the games file is " + a.games + ")");
    a.games = arg;
  }
  a.gamesGiven = parsed.Has("--games");
  a.weeksGiven = parsed.Has("--weeks");
  a.vigGiven = parsed.Has("--vig");
  // A sample season names its games and teams files.
  if (!a.sample.empty()) {
    // This must come before games and teams are filled from the sample, or the sample's own files
    // would look like a conflict.
    if (!a.games.empty() || !a.teams.empty() || !a.data.empty())
      return fail("--sample SEASON takes the place of GAMES.CSV --teams TEAMS.CSV and of --data DIR; give one");
    SampleSeason sample;
    std::string error;
    if (!FindSampleSeason(a.sample, SampleDataDirectories(), &sample, &error)) {
      // A missing sample is not a mistake in the syntax, so Parse succeeds and the caller prints
      // the reason and returns 1. Returning at once also skips the checks below, which would
      // complain of a missing games file instead.
      a.sampleError = error;
      return true;
    }
    // From a file of many seasons, those asked for (each with the year before).
    if (!sample.twoSeasons) {
      if (a.firstSeason != 0) return fail("--sample SEASON and --seasons A-B both name seasons; give one");
      // A named season becomes a range of one. Otherwise the range starts at 2003 or at the
      // sample's first season, whichever is later: a file from 1999 to 2023 gives 2003 to 2023.
      a.firstSeason = sample.season ? *sample.season : std::max(sample.first, 2003);
      a.lastSeason = sample.season ? *sample.season : sample.last;
    }
    a.games = sample.games;
    a.teams = sample.teams;
  }
  // A games file with its teams, or a season directory: one of the two.
  if (a.data.empty()) {
    if (a.games.empty()) return fail("the games file (GAMES.CSV), --data DIR or --sample SEASON is missing");
    if (a.teams.empty()) return fail("--teams TEAMS.CSV is missing");
  } else if (!a.games.empty() || !a.teams.empty()) {
    return fail("--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two");
  }
  // Two dashes are refused here too, since only one report can take the place of the table on
  // standard output.
  if (!a.csv.empty() && a.csv == a.plot) return fail("--csv and --plot name the same file, " + a.csv);
  if (!a.data.empty() && a.firstSeason != 0) return fail("--seasons takes the seasons of a games file, not of --data DIR");
  return true;
}

// The user's own season: its stored lines and results, the weeks with
// results only, the games used and the vig of its CONFIG.DAT unless given.
bool SeasonFromDirectory(Arguments& a, BacktestSeason& season, std::string& error) {
  StoredSeason stored;
  const SeasonReader reader(a.data);  // no save changes the files while they are read
  // The assignment and the test are one step: an empty text means no damage, and any other text is
  // already the error the caller prints.
  if (error = reader.DamageOfLines(); !error.empty()) return false;
  if (!ReadStoredSeason(reader.dir(), &stored, &error)) return false;
  // Only the season is moved out; the settings in stored are still read below.
  season = std::move(stored.season);
  BacktestOptions& o = a.options;
  if (!a.gamesGiven) o.firstGamesUsed = o.lastGamesUsed = stored.settings.PreviousGamesUsed;
  if (!a.vigGiven) o.vig = stored.settings.VigRate;
  const int lastWithResults = LastWeekWithResults(season);
  if (lastWithResults == 0) {
    error = a.data + ": no game of the season has results yet";
    return false;
  }
  // With results through week 9, no --weeks gives 1 to 9, `--weeks 5-17` becomes 5 to 9, and
  // `--weeks 10-12` is refused because nothing in it could be graded.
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

// The seasons of the games file to replay: --seasons, each of them in the
// file, or every season with the season before it (a file of one season:
// that one). Last year's games need the season before: one without it is
// refused unless last year's stats are off.
bool SeasonsToReplay(const Arguments& a, const ImportInput& in, std::vector<int>& seasons, std::string& error) {
  std::set<int> inFile = SeasonsOfGamesFile(in.gamesText);
  if (inFile.empty()) {
    // A file the glance cannot read (quoted fields): its seasons from the CSV.
    CsvTable table;
    if (!ParseCsvTable(in.gamesName, in.gamesText, &table, &error)) return false;
    const std::optional<size_t> column = OptionalColumn(table, "season");
    if (column)
      for (const CsvTable::Row& row : table.rows)
        if (const auto y = ParseWholeNumber(row.fields[*column], 1995, 2094)) inFile.insert(*y);
  }
  if (inFile.empty()) return true;  // the import names what is wrong
  // The set is ordered, so its first and last elements are the earliest and latest season; years
  // missing between them do not show in this text.
  const std::string range = std::to_string(*inFile.begin()) + "-" + std::to_string(*inFile.rbegin());
  if (a.firstSeason != 0) {
    // Every year of the range must be present: with 2003 and 2005 in the file, `--seasons
    // 2003-2005` stops at 2004.
    for (int y = a.firstSeason; y <= a.lastSeason; ++y) {
      if (!inFile.count(y)) {
        error = "--seasons " + std::to_string(a.firstSeason) +
                (a.lastSeason != a.firstSeason ? "-" + std::to_string(a.lastSeason) : std::string()) + ": " +
                a.games + " has no " + std::to_string(y) + " season (it has " + range + ")";
        return false;
      }
      seasons.push_back(y);
    }
  } else {
    seasons = SeasonsWithOneBefore(inFile);
    // When no season has one before it, the latest is taken. For a file of 1996 alone that is
    // 1996, which the next check lets through only with `--last-year off`.
    if (seasons.empty()) seasons.push_back(*inFile.rbegin());
  }
  // The automatic mode counts as needing last year as well, since it uses those games in the early
  // weeks.
  if (a.options.lastYear != LastYearMode::kOff)
    for (int y : seasons)
      if (!inFile.count(y - 1)) {
        error = a.games + " has no " + std::to_string(y - 1) + " season before " + std::to_string(y) +
                ", and last year's stats need it; give --last-year off, or seasons that have one before them";
        return false;
      }
  return true;
}

// The backtest of many seasons, pooled.
int RunManySeasons(const Arguments& a, const ImportInput& in, const std::vector<int>& seasons, std::ostream& out,
                   std::ostream& err) {
  std::string error;
  // A copy, because the arguments are const here and the last week may be changed.
  BacktestOptions o = a.options;
  if (!a.weeksGiven) o.lastWeek = kMaxRegularWeeks;  // each season to its last regular week
  MultiSeasonResult result;
  if (!RunSeasons(in, seasons, o, &result, &error)) {
    err << kPrefix << error << '\n';
    return 1;
  }
  std::vector<ReportFile> files;
  if (!a.csv.empty()) files.push_back({a.csv, MultiSeasonCsv(result)});
  if (!a.plot.empty()) files.push_back({a.plot, MultiSeasonChartSvg(result, o)});
  bool toOutput = false;
  // The reports go out before the table. If one of them took standard output, toOutput is set and
  // the table is left out, so the two are not mixed in one stream.
  if (!WriteCommandFiles(files, out, &toOutput, &error)) {
    err << kPrefix << error << '\n';
    return 1;
  }
  if (!toOutput) out << MultiSeasonTable(result, o);
  // Output may still sit in a buffer, so a failed write can show only after the flush; testing the
  // stream earlier could return 0 for a table that was never written.
  out.flush();
  if (!out) {
    err << kPrefix << "cannot write the table to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunBacktestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kBacktestSyntax, args);
  // Ends the command here when help was asked for or the arguments could not be parsed, with the
  // status that call has set.
  if (int status = 0; HelpOrUsageError(kBacktestSyntax, parsed, out, err, &status)) return status;
  Arguments a;
  std::string why;
  if (!Parse(parsed, a, &why)) return UsageError(kBacktestSyntax, why, err);
  if (!a.sampleError.empty()) {
    err << kPrefix << a.sampleError << '\n';
    return 1;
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
    // The teams file is not read once the games file has failed, so error describes the first
    // failure.
    if (!ReadInputFile(a.games, in.gamesText, &error) || !ReadInputFile(a.teams, in.teamsText, &error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
    std::vector<int> seasons;
    if (!SeasonsToReplay(a, in, seasons, error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
    // The pooled run does its own week fitting and output, so nothing below applies to it.
    if (seasons.size() > 1) return RunManySeasons(a, in, seasons, out, err);
    // No season found leaves 0 here, and the build that follows is left to report what is wrong
    // with the file.
    in.season = seasons.empty() ? 0 : seasons.front();
    if (!BuildBacktestSeason(in, &season, &error)) {
      err << kPrefix << error << '\n';
      return 1;
    }
    // Every regular week of the season, unless the weeks are given.
    const int regularWeeks = season.shape.regularWeeks;
    BacktestOptions& o = a.options;
    if (!a.weeksGiven) o.lastWeek = regularWeeks;
    // In a season of 17 regular weeks, `--weeks 18` is refused here, while `--weeks 10-18` passes
    // and is cut to 10 to 17 below.
    if (o.firstWeek > regularWeeks) {
      err << kPrefix << "the " << season.thisYear << " season has regular weeks 1.." << regularWeeks << '\n';
      return 1;
    }
    o.lastWeek = std::min(o.lastWeek, regularWeeks);
  }
  // Both paths have filled season and limited the last week to what it holds, so from here on the
  // source no longer matters.
  const BacktestResult result = RunBacktest(season, a.options);

  std::vector<ReportFile> files;
  if (!a.csv.empty()) files.push_back({a.csv, BacktestCsv(season, result)});
  if (!a.plot.empty()) files.push_back({a.plot, BacktestChartSvg(season, a.options, result)});
  bool toOutput = false;
  if (!WriteCommandFiles(files, out, &toOutput, &error)) {
    err << kPrefix << error << '\n';
    return 1;
  }
  if (!toOutput) out << BacktestTable(season, a.options, result);
  out.flush();
  if (!out) {
    err << kPrefix << "cannot write the table to standard output\n";
    return 1;
  }
  return 0;
}

int BacktestCommand(const std::vector<std::string>& args) { return RunBacktestCommand(args, std::cout, std::cerr); }

}  // namespace lm

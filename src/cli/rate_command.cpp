/*
 * Rates one game or a week's games from a stored season and prints a line of fields for each.
 * RunRate parses the arguments and hands them to Rate, which settles the options, the season's
 * shape, the teams, the week and the rating inputs in that order before it calls RateMatchup for
 * each game. The steps return an empty optional on success or a Failure, which Rate passes up and
 * RunRate turns into a message and exit status. The shape gives the file names and limits, so it
 * must be known before Rate checks or opens those files.
 */
#include "cli/rate_command.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>

#include "common/half_points.h"
#include "common/iso_date.h"
#include "common/sort_index.h"
#include "common/text.h"
#include "common/whole_number.h"
#include "database/season_check.h"
#include "database/season_dates.h"
#include "database/season_read.h"
#include "database/settings_file.h"
#include "database/team_lookup.h"
#include "database/week_schedule.h"
#include "picks/plays.h"
#include "picks/stored_season.h"
#include "picks/team_statistics.h"

namespace lm {
namespace {

// A null value name marks an option that takes no value, as --all. A name added here needs a
// branch in SetOption or ParseOptions too: SetOption returns no failure for a name it does not
// know, so the option would have no effect.
constexpr OptionSpec kRateOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
    {"--today", "YYYY-MM-DD", "the date taken as today (default: the system date)"},
    {"--week", "W|next",
     "the week (1..21, or 1..22 in a season of 18 weeks), or next: the first week with a game without results "
     "(default: the week of today's date)"},
    {"--games", "N",
     "the recent games a rating uses, 4 to 11, as \"Previous Games Used...\" offers (default: CONFIG.DAT's, else 11)"},
    {"--last-year", "on|off", "top the games up with last season's (default: on in weeks 1-5)"},
    {"--spread", "X", "the home team's line in whole or half points (-3.5): adds sidePlay=home|visitor|none"},
    {"--total", "Y", "the totals line in whole or half points (41): adds totalsPlay=Over|Under|none"},
    {"--all", nullptr, "every game of the week instead of one"},
};

}  // namespace

const CommandSyntax kRateSyntax{
    "rate",
    "[--data DIR] [--today YYYY-MM-DD] [--week W|next] [--games N] [--last-year on|off] [--spread X] "
    "[--total Y] (HOME VISITOR | --all)",
    "print the ratings of a game, or of every game of the week",
    "Print the ratings of one game (teams by number or by the beginning of their\n"
    "name, home team first), or of every game of the week, one line of name=value\n"
    "fields a game, rated as Picks rates it. It only reads the season.",
    kRateOptions};

namespace {

constexpr const char* kPrefix = "linemaker rate: ";
constexpr int kDefaultGamesUsed = 11;
// The numbers of games "Previous Games Used..." offers.
constexpr int kFewestGamesUsed = 4;
// The option table and SetOption's message write 4 and 11 out in their text, so a change here must
// be made there too.
constexpr int kMostGamesUsed = 11;

// What the command line asked for. An empty optional means the option was not given, which differs
// from zero: --spread 0 is a line and still adds sidePlay. Defaults that depend on the season or
// the week are left to WeekToRate and InputsFor.
struct Options {
  std::string dir = ".";
  std::optional<int32_t> today;  // YYMMDD
  std::optional<int> week;
  bool weekWithoutResults = false;  // --week next
  std::optional<int> games;
  std::optional<bool> lastYear;
  std::optional<double> spread;  // the home line in points
  std::optional<double> total;   // the totals line in points
  bool all = false;
  std::vector<std::string> teams;
};

// A failure of the command: the exit status and the message for standard
// error (a usage error adds the usage line).
struct Failure {
  int status = 0;
  std::string message;
  bool usageLine = false;
};

Failure Usage(const std::string& why) { return {2, why, true}; }
Failure ReadError(const std::string& why) { return {1, why}; }

// A line in points as import takes it: a whole or half point below 100.
std::optional<double> PointsArgument(const std::string& s, bool allowNegative) {
  // ParseHalfPoints gives tenths of a point, so -3.5 comes as -35; dividing by 10.0, not 10, keeps
  // the half.
  const std::optional<int> tenths = ParseHalfPoints(s, allowNegative);
  if (!tenths) return std::nullopt;
  return *tenths / 10.0;
}

std::string IsoText(int32_t yymmdd) {
  // WholeDate gives the year in four digits, so the parts come off by division. For 19960901, d /
  // 10000 is 1996, d / 100 % 100 is 199609 % 100 = 9 and d % 100 is 1: 1996-09-01.
  const int32_t d = WholeDate(yymmdd);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d / 10000, d / 100 % 100, d % 100);
  return text;
}

// YYYY-MM-DD as the YYMMDD number the program keeps for today.
std::optional<int32_t> DateArgument(const std::string& s) {
  const std::optional<CalendarDay> d = ParseIsoDate(s);
  if (!d) return std::nullopt;
  return YymmddOf(d->year, d->month, d->day);
}

// Reads the option's value into o; the reason when the value is refused.
std::optional<Failure> SetOption(Options& o, const std::string& name, const std::string& v) {
  const std::string given = " not '" + v + "'";
  if (name == "--data") {
    if (v.empty()) return Usage("--data needs a directory");
    o.dir = v;
  } else if (name == "--today") {
    // Here and below the assignment is tested for holding a value, not for the value itself, so
    // --total 0 passes.
    if (!(o.today = DateArgument(v))) return Usage("--today needs a real date as YYYY-MM-DD," + given);
  } else if (name == "--week") {
    // The word next is only noted here: finding its week takes the schedule, which Rate opens
    // later.
    o.weekWithoutResults = v == "next";
    // The season is not known yet, so the limit here is kMaxWeeks; WeekToRate checks again against
    // the season's own Weeks().
    if (!o.weekWithoutResults && !(o.week = ParseWholeNumber(v, 1, kMaxWeeks)))
      return Usage("--week needs a week from 1 to 21 or next," + given);
  } else if (name == "--games") {
    if (!(o.games = ParseWholeNumber(v, kFewestGamesUsed, kMostGamesUsed)))
      return Usage("--games needs a number of games from 4 to 11, as \"Previous Games Used...\" offers," + given);
  } else if (name == "--spread") {
    if (!(o.spread = PointsArgument(v, true)))
      return Usage(
          "--spread needs the home team's line in points, a whole or half point from -99.5 to 99.5, such as -3.5," +
          given);
  } else if (name == "--total") {
    if (!(o.total = PointsArgument(v, false)))
      return Usage("--total needs the totals line in points, a whole or half point from 0 to 99.5, such as 41.5," +
                   given);
  } else if (name == "--last-year") {
    if (v != "on" && v != "off") return Usage("--last-year takes on or off," + given);
    o.lastYear = v == "on";
  }
  return std::nullopt;
}

// Takes the options in the order given, then checks how they fit together. Those checks wait for
// the end of the loop so that "--spread 3 --all" is refused just as "--all --spread 3" is.
std::optional<Failure> ParseOptions(const ParsedArgs& parsed, Options& o) {
  for (const auto& [name, value] : parsed.given) {
    if (name == "--all") {
      o.all = true;
    } else if (auto f = SetOption(o, name, value)) {
      return f;
    }
  }
  o.teams = parsed.operands;
  if (o.all && !o.teams.empty())
    return Usage("--all rates every game of the week and takes no teams, but '" + o.teams[0] + "' was given");
  if (o.all && (o.spread || o.total))
    return Usage("--spread and --total are the lines of one game; they do not go with --all");
  if (!o.all && o.teams.size() != 2)
    return Usage("expected two teams, HOME VISITOR (or --all), but " + std::to_string(o.teams.size()) +
                 (o.teams.size() == 1 ? " was given" : " were given"));
  return std::nullopt;
}

int32_t SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0: 1 September 1996 is 96 and 8, passed on as 1996
  // and 9.
  localtime_r(&now, &local);
  return YymmddOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A season file must be a regular file (a special file could make the read
// wait for ever), long enough for its layout.
std::optional<Failure> CheckSeasonFile(const std::string& dir, const SeasonShape& shape, const std::string& name,
                                       bool required) {
  const std::string path = dir + '/' + name;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Only absence is forgiven for an optional file; another error, such as a directory that may
    // not be searched, still fails.
    if (errno == ENOENT && !required) return std::nullopt;
    return ReadError("cannot read " + path + ": " + std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) return ReadError("cannot read " + path + ": it is a directory, not a file");
  if (!S_ISREG(st.st_mode)) return ReadError("cannot read " + path + ": it is not a regular file");
  const std::string shortReason = ShortFileReason(shape, name, st.st_size);
  if (!shortReason.empty()) return ReadError(dir + "/" + shortReason + ": the file is damaged");
  return std::nullopt;
}

std::optional<Failure> CheckSeasonFiles(const std::string& dir, const SeasonShape& shape) {
  for (const std::string& name : {shape.ScheduleFile(), shape.LastSeasonFile(), shape.TeamsFile()})
    if (auto f = CheckSeasonFile(dir, shape, name, true)) return f;
  return CheckSeasonFile(dir, shape, kConfigFile, false);
}

// A failed read of an open file, as a failure naming it.
std::optional<Failure> ReadFailure(const SeasonFile& f) {
  // The reads used here return values, not a status, so a caller must ask this after a batch of
  // reads and before it acts on what they gave.
  if (f.error().empty()) return std::nullopt;
  return ReadError(f.error());
}

// Team names 1..teams, blank-padded as stored (blank past the season's
// teams), and the codes the teams file keeps after them ("" without).
std::optional<Failure> ReadTeamNames(const std::string& dir, const SeasonShape& shape, ByTeam<std::string>& names,
                                     ByTeam<std::string>& codes) {
  SeasonFile teams;
  if (!teams.Open(dir, shape.TeamsFile(), false))
    return ReadError("cannot read " + dir + '/' + shape.TeamsFile() + ": " + teams.error());
  names.fill(std::string());
  for (int t = 1; t <= shape.teams; ++t) names[t] = teams.ReadText(13, shape.TeamNameRecord(t));
  codes = ReadTeamCodes(teams, shape);
  return ReadFailure(teams);
}

// " (from FIRST to LAST)" of the season's week dates, or " (it holds none)".
std::string SeasonSpan(const WeekDateTable& dates, int weeks) {
  // Zero marks both a week without a date and a bound not found yet. The dates are compared as
  // WholeDate gives them, because two-digit years do not sort across a century: 991226 is the
  // greater number but an earlier day than 000102.
  int32_t first = 0, last = 0;
  for (int w = 1; w <= weeks; ++w) {
    const int32_t d = dates[static_cast<size_t>(w)];
    if (d == 0) continue;
    if (first == 0 || WholeDate(d) < WholeDate(first)) first = d;
    if (last == 0 || WholeDate(d) > WholeDate(last)) last = d;
  }
  return first == 0 ? std::string(" (it holds none)") : " (" + IsoText(first) + " to " + IsoText(last) + ")";
}

// The week to rate: --week, else the week of the date (--today or the
// system's). A date outside the season's week dates gives the first week
// without results, as it does at start-up; that is said on err, with how to
// ask for another.
std::optional<Failure> WeekToRate(const Options& o, SeasonFile& schedule, const SeasonShape& shape, int32_t systemToday,
                                  int& week, std::ostream& err) {
  // A week given by number needs neither the schedule nor a date, so it works even when the system
  // date would be refused below.
  if (o.week) {
    week = *o.week;
    if (week > shape.Weeks())
      return Usage("--week needs a week from 1 to " + std::to_string(shape.Weeks()) + " or next, not '" +
                   std::to_string(week) + "'");
    return std::nullopt;
  }
  if (o.weekWithoutResults) {
    week = FirstWeekWithoutResults(schedule, shape);
    return ReadFailure(schedule);
  }
  const int32_t today = o.today ? *o.today : systemToday;
  if (!IsAcceptedToday(today))
    return ReadError("today's date (" +
                     (today < 0 ? std::string("a year before 1995") : "YYMMDD " + std::to_string(today)) +
                     ") is before 950421; give --today or --week");
  WeekDateTable dates = ReadWeekDates(schedule, shape);
  // Slot 0 is no week and carries today for the functions that get the table. SeasonSpan starts at
  // 1, so today does not widen the span it prints.
  dates[0] = today;
  week = CurrentWeekFor(dates, shape.Weeks(), today);
  // This comes before the dates are judged: after a failed read, today could seem outside the
  // season merely because dates are missing.
  if (auto f = ReadFailure(schedule)) return f;
  if (IsOutsideSeason(dates, shape.Weeks(), today)) {
    // Today outside the season: the week to work on is the first without results.
    week = FirstWeekWithoutResults(schedule, shape);
    if (auto f = ReadFailure(schedule)) return f;
    err << kPrefix << "rating week " << week << ", the first without results: today (" << IsoText(today)
        << ") is outside the season's week dates" << SeasonSpan(dates, shape.Weeks())
        << "; give another week with --week W or a date with --today YYYY-MM-DD\n";
  }
  return std::nullopt;
}

// The settings a rating depends on: the week's, the options', and the number
// of games from CONFIG.DAT when none is given (a value outside 4..11 there
// is damage and gives the default).
std::optional<Failure> InputsFor(const Options& o, const SeasonShape& shape, int week, RatingInputs& inputs) {
  inputs.currentWeek = week;
  inputs.finalWeek = shape.FinalWeek();
  // Without --last-year the week decides: week 5 gives true, week 6 false.
  inputs.useLastYearStats = o.lastYear ? *o.lastYear : week < 6;
  // With --games this value stays and the settings are not read here. Otherwise the default stands
  // only until the settings replace it below.
  inputs.previousGamesUsed = o.games.value_or(kDefaultGamesUsed);
  if (o.games) return std::nullopt;
  Settings settings;
  std::string error;
  if (!ReadSettingsFile(o.dir, settings, &error)) return ReadError(error);
  inputs.previousGamesUsed = settings.PreviousGamesUsed;
  return std::nullopt;
}

// A team's name for a name=value field: trailing blanks removed, inner
// blanks written as '_' so that the line still splits at blanks.
std::string NameField(const std::string& stored) {
  // Trimmed first, or the padding would turn into underscores: "New York  " gives New_York, not
  // New_York__.
  std::string s = Trimmed(stored);
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

const char* SideText(const SidePlay& s) { return !s.play ? "none" : s.home ? "home" : "visitor"; }

const char* TotalsText(TotalsPlay t) {
  switch (t) {
    case TotalsPlay::kOver: return "Over";
    case TotalsPlay::kUnder: return "Under";
    default: return "none";
  }
}

// Builds the fields in a fixed order: the game, its ratings, the names, then the plays asked for.
// A game without ratings still gets its names and play fields, with none as the play, so a reader
// that gave --spread finds sidePlay on every line. The stream rounds fractions to six significant
// digits: 0.12345678 would print as 0.123457.
std::string RatingLine(int week, const GameRecord& game, const std::optional<MatchupRatings>& r,
                       const ByTeam<std::string>& names, const Options& o) {
  std::ostringstream s;
  s << "week=" << week << " visitor=" << game.visitor << " home=" << game.home;
  if (!r) {
    s << " ratings=none";
  } else {
    s << " homePtsYd=" << r->homePtsYd << " visitorPtsYd=" << r->visitorPtsYd << " homeSumAvg=" << r->homeSumAvg
      << " visitorSumAvg=" << r->visitorSumAvg << " homeGames=" << r->homeGames << " visitorGames=" << r->visitorGames
      << " homeNetTurnovers=" << r->homeNetTurnovers << " visitorNetTurnovers=" << r->visitorNetTurnovers
      << " projectedTotal=" << r->projectedTotal << " homeFieldPoints=" << r->homeFieldPoints;
  }
  s << " visitorName=" << NameField(names[ValidTeam(game.visitor)])
    << " homeName=" << NameField(names[ValidTeam(game.home)]);
  if (o.spread) s << " sidePlay=" << (r ? SideText(DecideSide(*r, *o.spread)) : "none");
  if (o.total) s << " totalsPlay=" << (r ? TotalsText(DecideTotals(*r, *o.total)) : "none");
  return s.str();
}

// The games to rate: the week's (--all) or the one named.
std::optional<Failure> GamesToRate(const Options& o, SeasonFile& schedule, const SeasonShape& shape, int week, int home,
                                   int visitor, std::vector<GameRecord>& games) {
  // A named pair is not looked up in the schedule, so two teams can be rated for a week in which
  // they do not meet.
  if (!o.all) {
    GameRecord g;
    g.week = static_cast<int16_t>(week);
    g.visitor = static_cast<int16_t>(visitor);
    g.home = static_cast<int16_t>(home);
    games.push_back(g);
    return std::nullopt;
  }
  games = GamesOfWeek(schedule, shape, week);
  // This comes before the test for an empty list, so that a failed read is not reported as a week
  // without games.
  if (auto f = ReadFailure(schedule)) return f;
  if (games.empty())
    return ReadError("week " + std::to_string(week) + " has no games" +
                     (shape.IsPlayoffWeek(week) ? " (its playoff teams have not been entered)" : "") +
                     "; give another with --week W");
  return std::nullopt;
}

std::optional<Failure> Rate(const ParsedArgs& parsed, std::ostream& out, std::ostream& err, int32_t systemToday) {
  Options o;
  if (auto f = ParseOptions(parsed, o)) return f;
  struct stat st {};
  // A wrong directory counts as a bad argument, status 2, but the Failure is built by hand to
  // leave out the usage line.
  if (::stat(o.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Failure{2, "no such season directory: " + o.dir};
  // A local of the whole function, so that it lasts past the last RateMatchup below, which works
  // from the directory.
  const SeasonReader reader(o.dir);  // no save changes the files while they are read
  o.dir = reader.dir();
  SeasonShape shape;
  std::string located;
  if (!LocateStoredSeason(o.dir, &shape, &located)) return ReadError(located);
  if (auto f = CheckSeasonFiles(o.dir, shape)) return f;

  ByTeam<std::string> names, codes;
  if (auto f = ReadTeamNames(o.dir, shape, names, codes)) return f;
  int home = 0, visitor = 0;
  if (!o.all) {
    std::string why;
    if ((home = FindTeam(o.teams[0], names, codes, shape.teams, &why)) == 0 ||
        (visitor = FindTeam(o.teams[1], names, codes, shape.teams, &why)) == 0)
      return Usage(why);
    // Compared by number, since a team's number and its name can be given for the same team.
    if (home == visitor)
      return Usage("'" + o.teams[0] + "' and '" + o.teams[1] + "' are the same team (" + std::to_string(home) +
                   "); a team cannot play itself");
  }

  SeasonFile schedule;
  if (!schedule.Open(o.dir, shape.ScheduleFile(), false))
    return ReadError("cannot read " + o.dir + '/' + shape.ScheduleFile() + ": " + schedule.error());
  int week = 0;
  if (auto f = WeekToRate(o, schedule, shape, systemToday, week, err)) return f;
  RatingInputs inputs;
  if (auto f = InputsFor(o, shape, week, inputs)) return f;
  std::vector<GameRecord> games;
  if (auto f = GamesToRate(o, schedule, shape, week, home, visitor, games)) return f;
  // The games are in memory by now, and RateMatchup takes the directory rather than this open
  // file.
  schedule.Close();

  for (const GameRecord& g : games) {
    std::string error;
    const auto ratings = RateMatchup(o.dir, shape, g.home, g.visitor, inputs, &error);
    // A result without ratings has two meanings: with error set the rating failed, with error
    // empty the game has none and RatingLine prints ratings=none. Lines of earlier games have
    // already gone to out when a later game fails.
    if (!error.empty()) return ReadError(error);
    out << RatingLine(week, g, ratings, names, o) << '\n';
  }
  // Flushed before the test, since a full disk or a closed pipe may show only when the buffer is
  // written out.
  out.flush();
  if (!out) return ReadError("cannot write the ratings to standard output");
  return std::nullopt;
}

}  // namespace

int RunRate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int32_t systemToday) {
  const ParsedArgs parsed = ParseArgs(kRateSyntax, args);
  if (int status = 0; HelpOrUsageError(kRateSyntax, parsed, out, err, &status)) return status;
  const std::optional<Failure> f = Rate(parsed, out, err, systemToday);
  if (!f) return 0;
  // UsageError gives the exit status here; the other failures carry their own in f->status.
  if (f->usageLine) return UsageError(kRateSyntax, f->message, err);
  err << kPrefix << f->message << '\n';
  return f->status;
}

int RateCommand(const std::vector<std::string>& args) { return RunRate(args, std::cout, std::cerr, SystemToday()); }

}  // namespace lm

/*
 * Prints one week's games with projected margins, plays and edges, and can write the same figures
 * as CSV. Parse turns the arguments into Options, and RunCard then reads the season under a
 * SeasonReader and settles the week: the one named, the first without results, or the one that
 * today's date falls in. WeekCardGames gathers that week's games, MakeCardRow makes a row of each,
 * and table and CSV are both written from those rows. The week has to be settled before the rating
 * inputs are built, as they depend on it.
 */
#include "cli/card_command.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "cli/rate_command.h"
#include "cli/report_output.h"
#include "common/half_points.h"
#include "common/whole_number.h"
#include "database/season_dates.h"
#include "database/season_read.h"
#include "database/week_schedule.h"
#include "picks/stored_season.h"
#include "picks/week_card.h"
#include "picks/week_card_games.h"
#include "reports/backtest_output.h"
#include "reports/week_card_sheet.h"
#include "reports/week_card_text.h"

namespace lm {

namespace {

constexpr OptionSpec kCardOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
    {"--week", "W|next",
     "the week, 1 to 21 (22 in a season of 18 weeks), or next: the first week without results (default: the week "
     "of today's date)"},
    {"--min-edge", "E", "show no play whose edge is below E points (default: every play)"},
    {"--csv", "FILE", "also write the figures to FILE, one row a game (-: standard output, in place of the card)"},
};

}  // namespace

const CommandSyntax kCardSyntax{"card", "[--data DIR] [--week W|next] [--min-edge E] [--csv FILE]",
                                "the week's games, plays, edges and results on one sheet",
                                "The week's games on one sheet: the lines, both projected home margins, the\n"
                                "side and totals plays the Picks screen would make with their edges, and once\n"
                                "the results are in, how the plays did. It only reads the season.",
                                kCardOptions};

namespace {

constexpr const char* kPrefix = "linemaker card: ";

struct Options {
  std::string dir = ".";
  std::optional<int> week;
  bool weekNext = false;  // --week next
  // In tenths of a point, so 1.5 points is 15. Parse refuses 0 and below, which leaves 0 to mean
  // that the option was not given.
  int minEdgeTenths = 0;
  std::string csv;
};

// The reason the arguments are refused, or "".
std::string Parse(const ParsedArgs& parsed, Options& o) {
  if (!parsed.operands.empty()) return "unexpected argument '" + parsed.operands[0] + "'";
  if (const std::string* v = parsed.Value("--data")) o.dir = *v;
  if (const std::string* v = parsed.Value("--csv")) o.csv = *v;
  if (const std::string* v = parsed.Value("--week")) {
    o.weekNext = *v == "next";
    // The parsed number is stored and tested in one step; next leaves week empty and sets only
    // weekNext. The season is not read yet, so the limit here is the longest season's: week 22
    // passes and is refused in RunCard if this season has 21 weeks.
    if (!o.weekNext && !(o.week = ParseWholeNumber(*v, 1, kMaxWeeks)))
      return "--week needs a week from 1 to 21 or next, not '" + *v + "'";
  }
  if (const std::string* v = parsed.Value("--min-edge")) {
    const std::optional<int> tenths = ParseHalfPoints(*v, false);
    if (!tenths || *tenths <= 0)
      return "--min-edge needs an edge in points above 0, a whole or half point such as 1.5, not '" + *v + "'";
    o.minEdgeTenths = *tenths;
  }
  return "";
}

// Today's local date as YYMMDD. The tm fields count years from 1900 and months from 0, so 124, 8
// and 5 are passed on as 2024, 9 and 5.
int32_t SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return YymmddOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Fail(std::ostream& err, const std::string& why) {
  err << kPrefix << why << '\n';
  return 1;
}

}  // namespace

int RunCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int32_t systemToday) {
  const ParsedArgs parsed = ParseArgs(kCardSyntax, args);
  if (int status = 0; HelpOrUsageError(kCardSyntax, parsed, out, err, &status)) return status;
  Options o;
  if (const std::string why = Parse(parsed, o); !why.empty()) return UsageError(kCardSyntax, why, err);
  const SeasonReader reader(o.dir);  // no save changes the files while they are read
  // From here on the directory is the one the reader gives, not the text of --data.
  o.dir = reader.dir();
  if (const std::string d = reader.DamageOfLines(); !d.empty()) return Fail(err, d);
  StoredSeason stored;
  std::string error;
  if (!ReadStoredSeason(o.dir, &stored, &error)) return Fail(err, error);
  const SeasonShape& shape = stored.season.shape;
  SeasonFile schedule;
  if (!schedule.Open(o.dir, shape.ScheduleFile(), false))
    return Fail(err, "cannot read " + JoinPath(o.dir, shape.ScheduleFile()) + ": " + schedule.error());

  int week = 0;
  if (o.weekNext) {
    // This reads the schedule file too; a fault in it is looked at together with those of
    // WeekCardGames, below.
    week = FirstWeekWithoutResults(schedule, shape);
  } else if (o.week) {
    week = *o.week;
    // The season's own length is known only now. A week past it is still bad usage, status 2,
    // although files have been read by this point.
    if (week > shape.Weeks())
      return UsageError(
          kCardSyntax,
          "--week needs a week from 1 to " + std::to_string(shape.Weeks()) + ", not '" + std::to_string(week) + "'",
          err);
  } else {
    // The clock matters only on this path: with --week a computer set to a wrong date can still
    // print a card. A negative date has no YYMMDD form to show, so the message words it.
    if (!IsAcceptedToday(systemToday))
      return Fail(err,
                  "today's date (" +
                      (systemToday < 0 ? std::string("a year before 1995") : "YYMMDD " + std::to_string(systemToday)) +
                      ") is before 950421; give --week");
    // A copy, because entry 0 is overwritten with today's date for the two lookups. Weeks count
    // from 1, so no week's date is lost, and the heading below still takes its date from the
    // stored table.
    WeekDateTable dates = stored.weekDates;
    dates[0] = systemToday;
    week = CurrentWeekFor(dates, shape.Weeks(), systemToday);
    // Today outside the season: the first week without results.
    if (IsOutsideSeason(dates, shape.Weeks(), systemToday)) week = FirstWeekWithoutResults(schedule, shape);
  }
  // The program's settings: the games used of CONFIG.DAT, last year's games in weeks 1..5.
  const RatingInputs inputs{week, stored.settings.PreviousGamesUsed, week < 6, shape.FinalWeek()};
  const std::vector<CardGame> games = WeekCardGames(stored, schedule, week, inputs);
  // Tested before the empty list, so that a schedule that could not be read is not reported as a
  // week without games.
  if (!schedule.error().empty()) return Fail(err, schedule.error());
  if (games.empty())
    return Fail(err, "week " + std::to_string(week) + " has no games" +
                         (shape.IsPlayoffWeek(week) ? " (its playoff teams have not been entered)" : "") +
                         "; give another with --week W");

  std::vector<CardRow> rows;
  for (const CardGame& g : games) {
    rows.push_back(MakeCardRow(week, g));
    // Only the plays go; the row stays, so each game of the week is still listed. The CSV is made
    // from these rows as well, so --min-edge changes both outputs.
    DropPlaysBelowEdge(rows.back(), o.minEdgeTenths);
  }
  bool toOutput = false;
  if (!o.csv.empty() && !WriteCommandFiles({{o.csv, CardCsv(rows, stored.teamNames)}}, out, &toOutput, &error))
    return Fail(err, error);
  // The heading repeats the games used and the last-year setting from the inputs the ratings ran
  // on, so the sheet cannot state other settings than those in effect.
  const CardHeading heading{week, stored.weekDates[static_cast<size_t>(week)], inputs.previousGamesUsed,
                            inputs.useLastYearStats};
  if (!toOutput) {
    out << CardText(heading, rows, stored.teamNames);
    // The note goes with the table alone; CSV on standard output stays free of lines that are not
    // rows.
    if (o.minEdgeTenths > 0)
      out << "Plays of an edge of " << PointsText(static_cast<int16_t>(o.minEdgeTenths)) << " points or more only.\n";
  }
  out.flush();
  if (!out) return Fail(err, "cannot write the card to standard output");
  return 0;
}

int CardCommand(const std::vector<std::string>& args) { return RunCard(args, std::cout, std::cerr, SystemToday()); }

}  // namespace lm

#include "cli/card_command.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "cli/rate_command.h"
#include "common/whole_number.h"
#include "database/season_dates.h"
#include "database/week_schedule.h"
#include "picks/backtest_output.h"
#include "picks/stored_season.h"
#include "picks/week_card.h"
#include "picks/week_card_sheet.h"

namespace lm {

namespace {

constexpr const char* kUsage = "usage: linemaker card [--data DIR] [--week W] [--csv FILE]";
constexpr const char* kPrefix = "linemaker card: ";

struct Options {
  std::string dir = ".";
  std::optional<int> week;
  std::string csv;
};

// The reason the arguments are refused, or "".
std::string Parse(const std::vector<std::string>& args, Options& o) {
  bool dirGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--data" && a != "--week" && a != "--csv") return "unexpected argument '" + a + "'";
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
      return "option '" + a + "' needs a value";
    const std::string& v = args[++i];
    if (a == "--data") {
      if (dirGiven) return "option '--data' is given twice";
      dirGiven = true;
      o.dir = v;
    } else if (a == "--week") {
      if (o.week) return "option '--week' is given twice";
      if (!(o.week = ParseWholeNumber(v, 1, kMaxWeeks))) return "--week needs a week from 1 to 21, not '" + v + "'";
    } else {
      if (!o.csv.empty()) return "option '--csv' is given twice";
      o.csv = v;
    }
  }
  return "";
}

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
  Options o;
  if (const std::string why = Parse(args, o); !why.empty()) {
    err << kPrefix << why << '\n' << kUsage << '\n';
    return 2;
  }
  StoredSeason stored;
  std::string error;
  if (!ReadStoredSeason(o.dir, &stored, &error)) return Fail(err, error);
  const SeasonShape& shape = stored.season.shape;
  SeasonFile schedule;
  if (!schedule.Open(o.dir, shape.ScheduleFile(), false))
    return Fail(err, "cannot read " + JoinPath(o.dir, shape.ScheduleFile()) + ": " + schedule.error());

  int week = 0;
  if (o.week) {
    week = *o.week;
    if (week > shape.Weeks()) {
      err << kPrefix << "--week needs a week from 1 to " << shape.Weeks() << ", not '" << week << "'\n"
          << kUsage << '\n';
      return 2;
    }
  } else {
    if (!IsAcceptedToday(systemToday))
      return Fail(err, "today's date (" + (systemToday < 0 ? std::string("a year before 1995") : "YYMMDD " + std::to_string(systemToday)) + ") is before 950421; give --week");
    WeekDateTable dates = stored.weekDates;
    dates[0] = systemToday;
    week = CurrentWeekFor(dates, shape.Weeks(), systemToday);
    // Today outside the season: the first week without results.
    if (IsOutsideSeason(dates, shape.Weeks(), systemToday)) week = FirstWeekWithoutResults(schedule, shape);
  }
  // The program's settings: the games used of CONFIG.DAT, last year's games in weeks 1..5.
  const RatingInputs inputs{week, stored.settings.PreviousGamesUsed, week < 6, shape.FinalWeek()};
  const std::vector<CardGame> games = WeekCardGames(stored, schedule, week, inputs);
  if (!schedule.error().empty()) return Fail(err, schedule.error());
  if (games.empty())
    return Fail(err, "week " + std::to_string(week) + " has no games" +
                         (shape.IsPlayoffWeek(week) ? " (its playoff teams have not been entered)" : "") +
                         "; give another with --week W");

  std::vector<CardRow> rows;
  for (const CardGame& g : games) rows.push_back(MakeCardRow(week, g));
  if (!o.csv.empty() && !WriteReportFiles({{o.csv, CardCsv(rows, stored.teamNames)}}, &error)) return Fail(err, error);
  const CardHeading heading{week, stored.weekDates[static_cast<size_t>(week)], inputs.previousGamesUsed,
                            inputs.useLastYearStats};
  out << CardText(heading, rows, stored.teamNames);
  out.flush();
  if (!out) return Fail(err, "cannot write the card to standard output");
  return 0;
}

int CardCommand(const std::vector<std::string>& args) { return RunCard(args, std::cout, std::cerr, SystemToday()); }

}  // namespace lm

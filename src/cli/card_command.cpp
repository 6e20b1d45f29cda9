#include "cli/card_command.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "cli/rate_command.h"
#include "common/whole_number.h"
#include "database/season_dates.h"
#include "database/season_read.h"
#include "database/week_schedule.h"
#include "picks/backtest_output.h"
#include "picks/stored_season.h"
#include "picks/week_card.h"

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
      if (!(o.week = ParseWholeNumber(v, 1, kWeeks))) return "--week needs a week from 1 to 21, not '" + v + "'";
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
  return (local.tm_year % 100) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The week's games in the order the Picks screen lists them, each with its
// kept totals line, its results and its ratings.
std::vector<CardGame> WeekGames(const StoredSeason& stored, SeasonFile& schedule, int week,
                                const RatingInputs& inputs) {
  const BacktestSeason& s = stored.season;
  std::vector<CardGame> out;
  std::vector<std::pair<GameRecord, int>> games;  // the game and its totals-line record
  if (week > kRegularWeeks) {
    for (int g = 1; g <= PlayoffGames(week); ++g) {
      const GameRecord game = schedule.ReadGame(PlayoffGameRecord(week, g));
      if (IsGame(game)) games.push_back({game, PlayoffGameRecord(week, g)});
    }
  } else {
    for (const GameRecord& game : GamesOfWeek(schedule, week)) {
      const int slot = FindGameSlot(s.thisSeason[static_cast<size_t>(ValidTeam(game.visitor))], week);
      games.push_back({game, slot >= 0 ? TotalsLineRecord(game.visitor, slot) : 0});
    }
  }
  for (const auto& [game, lineRecord] : games) {
    CardGame c;
    c.game = GradedCopy(s, game);
    c.totalLine = stored.lines.At(lineRecord);
    if (c.totalLine == 0 && week <= kRegularWeeks) {  // the home team's copy, should the visitor's have none
      const int slot = FindGameSlot(s.thisSeason[static_cast<size_t>(ValidTeam(game.home))], week);
      if (slot >= 0) c.totalLine = stored.lines.OfSlot(game.home, slot);
    }
    const int home = ValidTeam(game.home), visitor = ValidTeam(game.visitor);
    const TeamSeasonSlots h{home, &s.thisSeason[static_cast<size_t>(home)], &s.lastSeason[static_cast<size_t>(home)]};
    const TeamSeasonSlots v{visitor, &s.thisSeason[static_cast<size_t>(visitor)],
                            &s.lastSeason[static_cast<size_t>(visitor)]};
    c.ratings = RateSeasonSlots(h, v, s.homeField[static_cast<size_t>(home)], inputs);
    out.push_back(c);
  }
  return out;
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
  const SeasonReader reader(o.dir);  // no save changes the files while they are read
  o.dir = reader.dir();
  if (const std::string d = reader.Damage({kTotalsLinesFile}); !d.empty()) return Fail(err, d);
  StoredSeason stored;
  std::string error;
  if (!ReadStoredSeason(o.dir, &stored, &error)) return Fail(err, error);
  SeasonFile schedule;
  if (!schedule.Open(o.dir, kScheduleFile, false))
    return Fail(err, "cannot read " + JoinPath(o.dir, kScheduleFile) + ": " + schedule.error());

  int week = 0;
  if (o.week) {
    week = *o.week;
  } else {
    if (WholeDate(systemToday) < WholeDate(kEarliestToday))
      return Fail(err, "today's date (YYMMDD " + std::to_string(systemToday) + ") is before 950421; give --week");
    std::array<int32_t, 22> dates = stored.weekDates;
    dates[0] = systemToday;
    week = CurrentWeekFor(dates, systemToday);
  }
  // The program's settings: the games used of CONFIG.DAT, last year's games in weeks 1..5.
  const RatingInputs inputs{week, stored.settings.PreviousGamesUsed, week < 6};
  const std::vector<CardGame> games = WeekGames(stored, schedule, week, inputs);
  if (!schedule.error().empty()) return Fail(err, schedule.error());
  if (games.empty())
    return Fail(err, "week " + std::to_string(week) + " has no games" +
                         (week > kRegularWeeks ? " (its playoff teams have not been entered)" : "") +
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

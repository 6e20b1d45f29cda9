/*
 * Runs the rate command: it parses the arguments, settles the week and the rating settings,
 * collects the games and prints one line for each rated game. RunRate leads through these steps,
 * taking its streams and the system date as parameters, while RateCommand supplies the real ones.
 * An option given by the user goes before the stored or computed default. The result is 2 for bad
 * arguments, 1 for a failure while reading, dating, rating or writing, and 0 otherwise.
 */
#include "picks/rate_command.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>

#include "database/season_dates.h"
#include "picks/team_statistics.h"
#include "common/sort_index.h"

namespace lm {
namespace {

constexpr const char* kUsage =
    "usage: linemaker rate [--data DIR] [--today YYYY-MM-DD] [--week W] [--games N] [--last-year on|off] "
    "(HOME VISITOR | --all)";
constexpr const char* kPrefix = "linemaker rate: ";
constexpr const char* kSettingsFile = "CONFIG.DAT";
constexpr int kConfigGamesRecord = 4;
constexpr int kDefaultGamesUsed = 11;

// An empty optional means the option was not given, and RunRate then works out the value itself.
struct Options {
  std::string dir = ".";
  std::optional<int32_t> today;  // YYMMDD
  std::optional<int> week;
  std::optional<int> games;
  std::optional<bool> lastYear;
  bool all = false;
  std::vector<std::string> teams;
};

// Takes plain digits only, with no sign or blank. The limit of six characters keeps v at 999999 or
// less, so the multiplication cannot overflow.
std::optional<int> WholeNumber(const std::string& s, int lo, int hi) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// YYYY-MM-DD as the YYMMDD number the program keeps for today.
std::optional<int32_t> DateArgument(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  const auto y = WholeNumber(s.substr(0, 4), 1, 9999);
  const auto m = WholeNumber(s.substr(5, 2), 1, 12);
  const auto d = WholeNumber(s.substr(8, 2), 1, 31);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                        std::chrono::day{static_cast<unsigned>(*d)}};
  if (!day.ok()) return std::nullopt;  // such as 30 February
  // 1995-09-03 becomes 95 * 10000 + 9 * 100 + 3 = 950903; the century is lost.
  return (*y % 100) * 10000 + *m * 100 + *d;
}

bool ParseOptions(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--all") {
      o.all = true;
    } else if (a == "--data" || a == "--today" || a == "--week" || a == "--games" || a == "--last-year") {
      if (!hasValue) return false;
      // Steps past the value so that the loop does not take it for a team. The reference a still
      // names the option.
      const std::string& v = args[++i];
      if (a == "--data") {
        if (v.empty()) return false;
        o.dir = v;
      } else if (a == "--today") {
        // The assignment is meant: an empty result from the parser makes the condition true and
        // rejects the arguments.
        if (!(o.today = DateArgument(v))) return false;
      } else if (a == "--week") {
        if (!(o.week = WholeNumber(v, 1, kWeeks))) return false;
      } else if (a == "--games") {
        // After this only --last-year is left, which is why the next branches look at the value
        // alone.
        if (!(o.games = WholeNumber(v, 1, kSlots))) return false;
      } else if (v == "on" || v == "off") {
        o.lastYear = v == "on";
      } else {
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return false;
    } else {
      o.teams.push_back(a);
    }
  }
  // --all excludes team names; otherwise exactly two are needed, the home team first.
  return o.all ? o.teams.empty() : o.teams.size() == 2;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A team given by number (1..30) or by name: the stored name matched without
// regard to case or trailing blanks, else the one stored name it begins.
// 0: unknown or ambiguous.
int TeamArgument(const std::string& arg, const std::vector<std::string>& names) {
  // An argument of digits is never looked up among the names, so RunRate may leave them empty when
  // both teams are numbers.
  if (auto n = WholeNumber(arg, 0, 999999)) return ValidTeam(*n);
  std::string want = Lower(arg);
  // For a text of blanks alone the search gives npos, and npos + 1 is 0, so everything is erased
  // and the test below rejects it.
  want.erase(want.find_last_not_of(' ') + 1);
  if (want.empty()) return 0;
  int prefixMatch = 0, prefixCount = 0, exactMatch = 0, exactCount = 0;
  for (int t = 1; t <= kTeams; ++t) {
    std::string name = names[static_cast<size_t>(t)];
    name.erase(name.find_last_not_of(' ') + 1);
    name = Lower(name);
    if (name.empty()) continue;
    if (name == want) {
      exactMatch = t;
      ++exactCount;
    } else if (name.compare(0, want.size(), want) == 0) {
      prefixMatch = t;
      ++prefixCount;
    }
  }
  // A full match wins over longer names with the same beginning: "ohio" finds a stored "Ohio" even
  // beside "Ohio State". Two equal names count as ambiguous.
  if (exactCount > 0) return exactCount == 1 ? exactMatch : 0;
  return prefixCount == 1 ? prefixMatch : 0;
}

int32_t SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 2003 is 103 and the remainder gives 3. tm_mon starts at 0.
  return (local.tm_year % 100) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Week dates 1..21 of the schedule: six ASCII digits each, anything else 0.
std::string RatingLine(int week, const GameRecord& game, const std::optional<MatchupRatings>& r) {
  std::ostringstream s;
  s << "week=" << week << " visitor=" << game.visitor << " home=" << game.home;
  if (!r) {
    s << " ratings=none";
  } else {
    s << " homePtsYd=" << r->homePtsYd << " visitorPtsYd=" << r->visitorPtsYd << " homeSumAvg=" << r->homeSumAvg
      << " visitorSumAvg=" << r->visitorSumAvg << " homeGames=" << r->homeGames
      << " visitorGames=" << r->visitorGames << " homeNetTurnovers=" << r->homeNetTurnovers
      << " visitorNetTurnovers=" << r->visitorNetTurnovers << " projectedTotal=" << r->projectedTotal
      << " homeFieldPoints=" << r->homeFieldPoints;
  }
  return s.str();
}

}  // namespace

// Playoff games come from their own slots in slot order, where visitor 0 marks an empty one.
// Regular games are gathered from the teams' slots and come out in order of the visitor's number.
std::vector<GameRecord> GamesOfWeek(SeasonFile& schedule, int week) {
  std::vector<GameRecord> games;
  if (week > kRegularWeeks) {
    if (week > kWeeks) return games;
    for (int g = 1; g <= PlayoffGames(week); ++g) {
      const GameRecord game = schedule.ReadGame(PlayoffGameRecord(week, g));
      if (game.visitor != 0) games.push_back(game);
    }
    return games;
  }
  std::vector<GameRecord> found;
  for (int t = 1; t <= kTeams; ++t) {
    for (const GameRecord& g : ReadTeamSlots(schedule, t)) {
      if (g.week == week) {
        found.push_back(g);
        // A team adds at most one game for the week.
        break;
      }
    }
  }
  std::vector<int16_t> keys, index;
  for (size_t i = 0; i < found.size(); ++i) {
    keys.push_back(found[i].visitor);
    index.push_back(static_cast<int16_t>(i));
  }
  SortIndex(keys.data(), index.data(), static_cast<int>(index.size()), 0);
  // Each game was found twice, in the visitor's and in the home team's slots, and sorting by
  // visitor puts the two copies side by side. Visitors 3, 5, 3, 5 sort to 3, 3, 5, 5, and every
  // second entry gives each game once. This needs both copies to be present and to name the same
  // visitor.
  for (size_t i = 0; i < index.size(); i += 2) games.push_back(found[static_cast<size_t>(index[i])]);
  return games;
}

int RunRate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int32_t systemToday) {
  Options o;
  if (!ParseOptions(args, o)) {
    err << kUsage << '\n';
    return 2;
  }

  SeasonFile schedule;
  if (!schedule.Open(o.dir, kScheduleFile, false)) {
    err << kPrefix << "cannot read " << o.dir << '/' << kScheduleFile << '\n';
    return 1;
  }
  {
    // Opened just to report an unreadable file early. The check runs even with --last-year off.
    SeasonFile lastSeason;
    if (!lastSeason.Open(o.dir, kLastSeasonFile, false)) {
      err << kPrefix << "cannot read " << o.dir << '/' << kLastSeasonFile << '\n';
      return 1;
    }
  }

  int home = 0, visitor = 0;
  if (!o.all) {
    std::vector<std::string> names(kTeams + 1);
    // The teams file is needed only when at least one team is given by name; two numbers work
    // without it.
    bool needNames = !WholeNumber(o.teams[0], 0, 999999) || !WholeNumber(o.teams[1], 0, 999999);
    if (needNames) {
      SeasonFile teams;
      if (!teams.Open(o.dir, kTeamsFile, false)) {
        err << kPrefix << "cannot read " << o.dir << '/' << kTeamsFile << '\n';
        return 1;
      }
      for (int t = 1; t <= kTeams; ++t) names[static_cast<size_t>(t)] = teams.ReadText(13, TeamNameRecord(t));
    }
    home = TeamArgument(o.teams[0], names);
    visitor = TeamArgument(o.teams[1], names);
    // Zero covers unknown and ambiguous names alike, and a team cannot meet itself.
    if (home == 0 || visitor == 0 || home == visitor) {
      err << kUsage << '\n';
      return 2;
    }
  }

  int week;
  // With --week no date is looked at, so the check against the earliest date does not apply.
  if (o.week) {
    week = *o.week;
  } else {
    const int32_t today = o.today ? *o.today : systemToday;
    if (WholeDate(today) < WholeDate(kEarliestToday)) {
      err << kPrefix << "today's date (YYMMDD " << today << ") is before 950421; give --today or --week\n";
      return 1;
    }
    std::array<int32_t, 22> dates = ReadWeekDates(schedule);
    // Entries 1 to 21 hold the week dates; entry 0 carries today for CurrentWeekFor.
    dates[0] = today;
    week = CurrentWeekFor(dates, today);
  }

  RatingInputs inputs;
  inputs.currentWeek = week;
  // Without the option last year's games count through week 5 and are left out from week 6 on.
  inputs.useLastYearStats = o.lastYear ? *o.lastYear : week < 6;
  if (o.games) {
    inputs.previousGamesUsed = *o.games;
  } else {
    inputs.previousGamesUsed = kDefaultGamesUsed;
    SeasonFile config;
    // Record 4 of two-byte numbers ends at byte 8, so a shorter file does not hold it. Then, or
    // without the file, 11 stays in force.
    if (config.Open(o.dir, kSettingsFile, false) && config.Size() >= 2 * kConfigGamesRecord)
      inputs.previousGamesUsed = config.ReadInt(kConfigGamesRecord);
  }

  std::vector<GameRecord> games;
  if (o.all) {
    games = GamesOfWeek(schedule, week);
  } else {
    // The two teams are paired as given and not looked up in the schedule, so they need not meet
    // in that week.
    GameRecord g;
    g.week = static_cast<int16_t>(week);
    g.visitor = static_cast<int16_t>(visitor);
    g.home = static_cast<int16_t>(home);
    games.push_back(g);
  }
  schedule.Close();

  for (const GameRecord& g : games) {
    std::string error;
    const auto ratings = RateMatchup(o.dir, g.home, g.visitor, inputs, &error);
    // Missing ratings without an error are a normal result and get printed. An error ends the run,
    // though lines already written to out remain.
    if (!error.empty()) {
      err << kPrefix << error << '\n';
      return 1;
    }
    out << RatingLine(week, g, ratings) << '\n';
  }
  // Flushing first brings a failed write to light before the stream's state decides the result.
  out.flush();
  return out ? 0 : 1;
}

int RateCommand(const std::vector<std::string>& args) { return RunRate(args, std::cout, std::cerr, SystemToday()); }

}  // namespace lm

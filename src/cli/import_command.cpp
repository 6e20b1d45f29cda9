// linemaker import: a season directory made from a real season's CSV files.
#include "cli/import_command.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "common/whole_number.h"
#include "database/import.h"
#include "records/season_files.h"

namespace lm {

namespace {

constexpr const char* kUsage =
    "usage: linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--season YEAR] [--results-through W] "
    "[--force]\n";

int ImportUsage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "linemaker import: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

int RunImport(const std::vector<std::string>& args) {
  std::string games, teams, dir;
  std::optional<int> through, season;
  bool force = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valueOption = a == "--teams" || a == "--into" || a == "--results-through" || a == "--season";
    if (valueOption && (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0))
      return ImportUsage("option '" + a + "' needs a value");
    if (a == "--teams") {
      if (!teams.empty()) return ImportUsage("option '--teams' is given twice");
      teams = args[++i];
    } else if (a == "--into") {
      if (!dir.empty()) return ImportUsage("option '--into' is given twice");
      dir = args[++i];
    } else if (a == "--results-through") {
      if (through) return ImportUsage("option '--results-through' is given twice");
      const std::string& w = args[++i];
      through = ParseWholeNumber(w, 0, kMaxRegularWeeks);
      if (!through) return ImportUsage("--results-through takes a week from 0 to 18, not '" + w + "'");
    } else if (a == "--season") {
      if (season) return ImportUsage("option '--season' is given twice");
      const std::string& y = args[++i];
      season = ParseWholeNumber(y, 1995, 2094);
      if (!season) return ImportUsage("--season takes a year from 1995 to 2094, not '" + y + "'");
    } else if (a == "--force") {
      if (force) return ImportUsage("option '--force' is given twice");
      force = true;
    } else if (!a.empty() && a[0] == '-') {
      return ImportUsage("unknown option '" + a + "'");
    } else if (!games.empty()) {
      return ImportUsage("unexpected argument '" + a + "' (the games file is " + games + ")");
    } else if (a.empty()) {
      return ImportUsage("the games file's name is empty");
    } else {
      games = a;
    }
  }
  if (games.empty()) return ImportUsage("the games file (GAMES.CSV) is missing");
  if (teams.empty()) return ImportUsage("--teams TEAMS.CSV is missing");
  if (dir.empty()) return ImportUsage("--into DIR is missing");
  std::string error;
  bool pending = false;
  ImportedSeason made;
  if (!ImportSeason(games, teams, dir, through.value_or(0), force, &error, &pending, season.value_or(0), &made)) {
    // Nothing is written, or (a fault after the journal was whole) all of it.
    std::fprintf(stderr, pending ? "linemaker import: %s\n" : "linemaker import: %s; nothing was written\n",
                 error.c_str());
    return 1;
  }
  const SeasonShape& s = made.shape;
  std::printf("Season imported into %s\n", dir.c_str());
  std::printf("%d season: %d teams in %d divisions, %d games a team in %d weeks, %d wild-card games; results through "
              "week %d; files %s ...\n",
              s.year, s.teams, s.divisions, s.slots, s.regularWeeks, s.wildCardGames, through.value_or(0),
              s.ScheduleFile().c_str());
  if (!s.lastSeasonHasGames)
    std::printf("%d (last season): none of its games are in %s, so last season has no games\n", s.LastYear(),
                games.c_str());
  return 0;
}

}  // namespace

int ImportCommand(const std::vector<std::string>& args) {
  try {
    return RunImport(args);
  } catch (const std::exception& e) {
    // Nothing the command does is meant to throw; should something (memory)
    // run out, it is still an orderly failure.
    std::fprintf(stderr, "linemaker import: %s; nothing was written\n", e.what());
    return 1;
  }
}

}  // namespace lm

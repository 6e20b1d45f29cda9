// Importing a real season from CSV files.
#include "database/import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "database/season_dates.h"
#include "database/season_lock.h"
#include "database/shipped_season.h"
#include "database/totals_lines.h"
#include "records/season_files.h"
#include "records/season_image.h"

namespace lm {

namespace {

struct ImportedGame {
  int line;
  int season;
  int32_t date;
  GameRecord game;
  int16_t totalLine = 0;  // the closing totals line in tenths; 0 none
};

int32_t YymmddPlusDays(int32_t yymmdd, int days) {
  using namespace std::chrono;
  const int yy = yymmdd / 10000;
  const year_month_day ymd{year{(yy >= 50 ? 1900 : 2000) + yy}, month{static_cast<unsigned>(yymmdd / 100 % 100)},
                           day{static_cast<unsigned>(yymmdd % 100)}};
  const year_month_day later{sys_days{ymd} + std::chrono::days{days}};
  return static_cast<int>(later.year()) % 100 * 10000 + static_cast<int>(static_cast<unsigned>(later.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(later.day()));
}

// The day on which most of a week's games are played; the earliest on a tie; 0 for none.
int32_t WeekDate(const std::vector<ImportedGame>& games, int season, int week) {
  std::map<int32_t, int> count;  // keyed by the whole date, so the earliest comes first
  for (const ImportedGame& g : games)
    if (g.season == season && g.game.week == week) ++count[WholeDate(g.date)];
  int32_t best = 0;
  int most = 0;
  for (const auto& [whole, n] : count)
    if (n > most) best = whole, most = n;
  return best % 1000000;
}

bool PlaceSeason(const std::vector<ImportedGame>& all, int season, int weekColumn, TeamSlots& slots, InputError& err) {
  std::vector<GameRecord> games;
  std::vector<int> lines;
  for (const ImportedGame& g : all)
    if (g.season == season && g.game.week <= kRegularWeeks) {
      games.push_back(g.game);
      lines.push_back(g.line);
    }
  std::string why;
  int bad = -1;
  if (PlaceGames(games, slots, &why, &bad)) return true;
  if (bad >= 0)
    return err.Set(lines[static_cast<size_t>(bad)], weekColumn, "week",
                   why + " in the " + std::to_string(season) + " season");
  return err.Set(0, 0, "",
                 why + " in the " + std::to_string(season) + " regular season; expected 16 games for every team");
}

// Reads a whole input file. Anything but a regular file (a directory, a
// FIFO) is refused as a file that cannot be read, without waiting on it.
bool ReadWhole(const std::string& path, std::string& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "Cannot read " + path + ": " + why;
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "it is a directory, not a file" : "it is not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  out.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

constexpr const char* kDivisionNames[] = {
    "", "American East", "American Central", "American West", "National East", "National Central", "National West"};

// What the teams file gives: names and divisions, and the names the teams
// went by in other seasons (columns name_YYYY).
struct TeamTable {
  std::array<std::string, kTeams + 1> names;
  std::array<int16_t, kTeams + 1> divisions{};
  std::map<int, std::array<std::string, kTeams + 1>> seasonNames;  // season -> names

  // The name of team t in that season.
  const std::string& NameIn(int season, int t) const {
    auto it = seasonNames.find(season);
    return (it != seasonNames.end() ? it->second : names)[static_cast<size_t>(t)];
  }
};

bool IsPlainName(const std::string& name) {
  bool printable = !name.empty() && name.size() <= 13;
  for (unsigned char c : name) printable = printable && c >= 0x20 && c <= 0x7E;
  return printable;
}

bool ReadTeams(const ImportInput& in, TeamTable& teams, InputError& err) {
  CsvTable t;
  std::vector<size_t> at;
  if (!ParseCsv(in.teamsText, t, err) || !FindColumns(t, {"number", "name", "division"}, at, err)) return false;
  const std::optional<size_t> divisionName = OptionalColumn(t, "division_name");
  if (divisionName) at.push_back(*divisionName);
  // name_1995 and the like: the team's name in that season.
  std::vector<std::pair<int, size_t>> nameColumns;
  for (size_t c = 0; c < t.columns.size(); ++c) {
    const std::string& n = t.columns[c];
    if (n.size() == 9 && n.rfind("name_", 0) == 0 && n.find_first_not_of("0123456789", 5) == std::string::npos)
      nameColumns.emplace_back(std::stoi(n.substr(5)), c);
  }
  const size_t firstSeasonName = at.size();
  for (const auto& nc : nameColumns) at.push_back(nc.second);

  std::array<int, kTeams + 1> lineOf{};
  for (const CsvTable::Row& row : t.rows) {
    Fields f(t, row, at, err);
    int number = 0, division = 0;
    if (!f.Int(0, 1, kTeams, number)) return false;
    if (lineOf[static_cast<size_t>(number)])
      return f.Fail(0, "expected each team number once (line " + std::to_string(lineOf[static_cast<size_t>(number)]) +
                           " has it already)");
    lineOf[static_cast<size_t>(number)] = row.line;
    if (!IsPlainName(f.Text(1))) return f.Fail(1, "expected a name of 1 to 13 plain ASCII characters");
    if (!f.Int(2, 1, 6, division)) return false;
    if (divisionName && f.Text(3) != kDivisionNames[division])
      return f.Fail(3, "expected \"" + std::string(kDivisionNames[division]) + "\", the name of division " +
                           std::to_string(division));
    for (size_t k = 0; k < nameColumns.size(); ++k) {
      const size_t i = firstSeasonName + k;
      if (!IsPlainName(f.Text(i))) return f.Fail(i, "expected a name of 1 to 13 plain ASCII characters");
      teams.seasonNames[nameColumns[k].first][static_cast<size_t>(number)] = f.Text(i);
    }
    teams.names[static_cast<size_t>(number)] = f.Text(1);
    teams.divisions[static_cast<size_t>(number)] = static_cast<int16_t>(division);
  }
  for (int n = 1; n <= kTeams; ++n)
    if (!lineOf[static_cast<size_t>(n)])
      return err.Set(0, 0, "", "expected a row for every team 1..30; team " + std::to_string(n) + " is missing");
  return true;
}

struct GameRows {
  std::vector<ImportedGame> games;
  int weekColumn = 0;
};

bool ReadGames(const ImportInput& in, const TeamTable& teams, GameRows& rows, InputError& err) {
  CsvTable t;
  GamesHeader header;
  if (!ParseCsv(in.gamesText, t, err) || !ReadGamesHeader(t, header, err)) return false;
  rows.weekColumn = header.weekColumn;
  const TeamNamesOf names{[&teams](int season, int team) { return teams.NameIn(season, team); }};
  // Playoff games: the line at which each team's game of a season's week was given.
  std::map<std::tuple<int, int, int>, int> playoffLine;
  for (const CsvTable::Row& row : t.rows) {
    GameRow r;
    if (!ReadGameRow(t, row, header, names, r, err)) return false;
    ImportedGame ig{row.line, r.season, r.date, r.game, r.totalLine};
    if (ig.game.week > kRegularWeeks) {
      Fields f(t, row, header.at, err);
      for (const int team : {static_cast<int>(ig.game.visitor), static_cast<int>(ig.game.home)}) {
        const auto key = std::make_tuple(ig.season, static_cast<int>(ig.game.week), team);
        if (auto seen = playoffLine.find(key); seen != playoffLine.end())
          return f.Fail(team == ig.game.visitor ? kColVisitor : kColHome,
                        "expected one playoff game a week for team " + std::to_string(team) + " (line " +
                            std::to_string(seen->second) + " has its game of week " + std::to_string(ig.game.week) +
                            " already)");
        playoffLine[key] = row.line;
      }
    }
    rows.games.push_back(ig);
  }
  return true;
}

// The seasons of the games: exactly two, last season and this one.
bool TwoSeasons(const std::vector<ImportedGame>& games, int& last, int& now, InputError& err) {
  std::set<int> seasons;
  for (const ImportedGame& g : games) seasons.insert(g.season);
  if (seasons.size() != 2)
    return err.Set(
        0, 0, "",
        "expected the games of two seasons (last season and this one), found " + std::to_string(seasons.size()));
  last = *seasons.begin();
  now = *seasons.rbegin();
  return true;
}

bool BuildLastSeason(const GameRows& rows, int season, LastSeasonImage& last, InputError& err) {
  if (!PlaceSeason(rows.games, season, rows.weekColumn, last.slots, err)) return false;
  for (int w = 1; w <= kRegularWeeks; ++w) last.weekDates[static_cast<size_t>(w)] = WeekDate(rows.games, season, w);
  return true;
}

// This season's schedule: results and closing spreads through resultsThrough
// only (the later games without results and without a line, 1000), the
// shipped home-field value 3, the week dates and empty playoff slots.
bool BuildSchedule(const GameRows& rows, int season, int resultsThrough, ScheduleImage& sched, InputError& err) {
  if (!PlaceSeason(rows.games, season, rows.weekColumn, sched.slots, err)) return false;
  for (auto& block : sched.slots)
    for (GameRecord& g : block)
      if (g.week > resultsThrough) {
        const GameRecord keep = g;
        g = GameRecord{};
        g.week = keep.week;
        g.visitor = keep.visitor;
        g.home = keep.home;
        g.homeSpread = kNoLineSpread;
      }
  for (int t = 1; t <= kTeams; ++t) sched.homeField[static_cast<size_t>(t)] = 3;
  for (int w = 1; w <= kWeeks; ++w) {
    int32_t d = WeekDate(rows.games, season, w);
    // A playoff week not in the file yet is taken to follow the week before.
    if (d == 0 && w > kRegularWeeks && sched.weekDates[static_cast<size_t>(w - 1)] != 0)
      d = YymmddPlusDays(sched.weekDates[static_cast<size_t>(w - 1)], 7);
    sched.weekDates[static_cast<size_t>(w)] = d;
  }
  sched.playoff = EmptyPlayoffSlots();
  return true;
}

// The closing totals lines of this season's games through resultsThrough,
// in both teams' copies (the slots the schedule placed them in).
TotalsLines BuildTotalsLines(const GameRows& rows, int season, int resultsThrough, const ScheduleImage& sched) {
  TotalsLines lines;
  for (const ImportedGame& ig : rows.games) {
    const GameRecord& g = ig.game;
    if (ig.season != season || g.week > kRegularWeeks || g.week > resultsThrough || ig.totalLine == 0) continue;
    for (const int team : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      const int slot = FindGameSlot(sched.slots[static_cast<size_t>(team)], g.week);
      if (slot >= 0) lines.stored[static_cast<size_t>(TotalsLineRecord(team, slot))] = ig.totalLine;
    }
  }
  return lines;
}

}  // namespace

bool BuildImportedSeason(const ImportInput& in, std::vector<OutputFile>* files, std::string* error) {
  auto fail = [&](const InputError& e) {
    if (error) *error = e.message();
    return false;
  };
  InputError teamsErr(in.teamsName);
  TeamTable teams;
  if (!ReadTeams(in, teams, teamsErr)) return fail(teamsErr);

  InputError err(in.gamesName);
  GameRows rows;
  int lastSeason = 0, thisSeason = 0;
  if (!ReadGames(in, teams, rows, err) || !TwoSeasons(rows.games, lastSeason, thisSeason, err)) return fail(err);
  LastSeasonImage last;
  ScheduleImage sched;
  if (!BuildLastSeason(rows, lastSeason, last, err) || !BuildSchedule(rows, thisSeason, in.resultsThrough, sched, err))
    return fail(err);

  files->clear();
  files->push_back({kTeamsFile, MakeTeamsFile(teams.names, teams.divisions)});
  files->push_back({kScheduleFile, MakeScheduleFile(sched)});
  files->push_back({kLastSeasonFile, MakeLastSeasonFile(last)});
  files->push_back({kTotalsLinesFile, EncodeTotalsLines(BuildTotalsLines(rows, thisSeason, in.resultsThrough, sched))});
  for (const char* name : {kHelpTextFile, kHelpIndexFile, kOpeningScreenFile})
    files->push_back({name, ShippedBytes(name)});
  return true;
}

bool ImportSeason(const std::string& gamesPath, const std::string& teamsPath, const std::string& dir,
                  int resultsThrough, bool force, std::string* error, bool* pending) {
  if (pending) *pending = false;
  ImportInput in;
  in.gamesName = gamesPath;
  in.teamsName = teamsPath;
  in.resultsThrough = resultsThrough;
  if (!ReadWhole(gamesPath, in.gamesText, error) || !ReadWhole(teamsPath, in.teamsText, error)) return false;
  std::vector<OutputFile> files;
  if (!BuildImportedSeason(in, &files, error)) return false;
  if (!force) {
    std::vector<std::string> names;
    for (const OutputFile& f : files) names.push_back(f.name);
    const std::string there = FirstExisting(dir, names);
    if (!there.empty()) {
      if (error) *error = dir + "/" + there + " already exists; add --force to replace the season files";
      return false;
    }
  }
  // The directory is made (when missing) and locked, so that no program
  // works on it while its files are replaced; a failure takes away what
  // was made.
  // A directory that is there is locked, so that no program works on it
  // while its files are replaced; a new one is built beside and renamed
  // into place.
  SeasonDirectoryForWriting into;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && !into.Open(dir, error)) return false;
  return WriteSeasonFiles(dir, files, force, error, pending);
}

bool ReadInputFile(const std::string& path, std::string& text, std::string* error) {
  return ReadWhole(path, text, error);
}

bool ParseCsvTable(const std::string& fileName, const std::string& text, CsvTable* table, std::string* error) {
  InputError err(fileName);
  *table = CsvTable{};
  if (!ParseCsv(text, *table, err)) {
    if (error) *error = err.message();
    return false;
  }
  return true;
}

std::string InputFaultMessage(const std::string& fileName, int line, int column, const std::string& columnName,
                              const std::string& what) {
  InputError err(fileName);
  err.Set(line, column, columnName, what);
  return err.message();
}

}  // namespace lm

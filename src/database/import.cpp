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
#include "platform/directory_list.h"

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
  const year_month_day ymd{year{WholeDate(yymmdd) / 10000}, month{static_cast<unsigned>(yymmdd / 100 % 100)},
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

// No file of games or teams comes near this (22 seasons of games take
// 360 KB): a larger one is no such file, and is not read into memory.
constexpr int64_t kLargestInputFile = int64_t{64} << 20;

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
  // Read up to the bound, whatever size the file tells (it may grow).
  const std::string tooLong = "it is more than " + std::to_string(kLargestInputFile) +
                              " bytes long, more than any file of games or teams";
  if (st.st_size > kLargestInputFile) {
    ::close(fd);
    return fail("it is " + std::to_string(st.st_size) + " bytes long, more than any file of games or teams (" +
                std::to_string(kLargestInputFile) + ")");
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
    if (static_cast<int64_t>(out.size()) > kLargestInputFile) {
      ::close(fd);
      out.clear();
      return fail(tooLong);
    }
  }
  ::close(fd);
  return true;
}

// The teams of one season: names, divisions, codes and franchises by team number.
struct SeasonTeams {
  int count = 0;  // teams 1..count
  int divisionCount = 0;
  ByTeam<std::string> names, codes, franchises;
  ByTeam<int16_t> divisions{};
  ByTeam<int> lineOf{};                   // the teams file's line of each team
  ByTeam<std::string> divisionNameGiven;  // the division_name field, when the file has it
};

// What the teams file gives. A file with a season column has the teams of
// each season; one without has one table for every season (key 0), with the
// names the teams went by in other seasons (columns name_YYYY).
struct TeamTable {
  bool bySeason = false;
  std::map<int, SeasonTeams> seasons;
  std::map<int, ByTeam<std::string>> seasonNames;  // season -> names

  const SeasonTeams* Of(int season) const {
    auto it = seasons.find(bySeason ? season : 0);
    return it == seasons.end() ? nullptr : &it->second;
  }
  // The name of team t in that season.
  std::string NameIn(int season, int t) const {
    const SeasonTeams* teams = Of(season);
    if (!teams || t < 1 || t > teams->count) return "";
    auto it = seasonNames.find(season);
    return (it != seasonNames.end() ? it->second : teams->names)[t];
  }
  // The team a games file's field names in the season: its number, or its code.
  int Resolve(int season, const std::string& field) const {
    const SeasonTeams* teams = Of(season);
    if (!teams || field.empty()) return 0;
    if (field.find_first_not_of("0123456789") == std::string::npos) {
      if (field.size() > 2) return 0;
      const int n = std::stoi(field);
      return n >= 1 && n <= teams->count ? n : 0;
    }
    for (int t = 1; t <= teams->count; ++t)
      if (teams->codes[t] == field) return t;
    return 0;
  }
  std::string Expected(int season) const {
    const SeasonTeams* teams = Of(season);
    if (!teams) return "expected a season the teams file has (it has no teams of " + std::to_string(season) + ")";
    std::string what = "expected a team of " + std::to_string(season) + " in the teams file: a number 1.." +
                       std::to_string(teams->count);
    if (!teams->codes[1].empty()) what += " or a code such as " + teams->codes[1];
    return what;
  }
};

bool IsPlainName(const std::string& name, size_t longest = 13) {
  bool printable = !name.empty() && name.size() <= longest;
  for (unsigned char c : name) printable = printable && c >= 0x20 && c <= 0x7E;
  return printable;
}

bool IsCode(const std::string& code) {
  bool ok = !code.empty() && code.size() <= 4;
  for (unsigned char c : code) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  return ok && code.find_first_not_of("0123456789") != std::string::npos;
}

// A CSV text with a season column, with the rows of other seasons left
// empty, their line breaks kept so that every line keeps its number (empty
// lines are skipped by the reader): a season and the year before are read
// out of a file of many without checking the rest. A season of 0 keeps the
// latest season of the file (and becomes it). A row whose season is no
// four-digit year is kept, and checked as every kept row is; a text with a
// quote after its header (a quoted field may hold a line break) is kept
// whole, as is one without a season column.
std::string RowsOfSeason(const std::string& text, int& season, std::set<int>* seasons = nullptr) {
  const int in0 = season;
  const size_t headerEnd = text.find('\n');
  if (headerEnd == std::string::npos) return text;
  CsvTable header;
  InputError ignored("");
  if (!ParseCsv(text.substr(0, headerEnd + 1), header, ignored)) return text;
  const std::optional<size_t> column = OptionalColumn(header, "season");
  if (!column) return text;
  // A quoted field could hold a line break: such a file is read whole.
  const char* p = text.data();
  const size_t n = text.size();
  if (std::memchr(p + headerEnd + 1, '"', n - headerEnd - 1) != nullptr) return text;
  // Each line with the season in its season column, -1 when that is no
  // four-digit year.
  struct Line {
    size_t begin, end;
    int season;
  };
  std::vector<Line> lines;
  lines.reserve(n / 48);
  for (size_t begin = headerEnd + 1; begin < n;) {
    const void* nl = std::memchr(p + begin, '\n', n - begin);
    const size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - p) : n;
    size_t at = begin;
    for (size_t c = 0; c < *column && at < end; ++c) {
      const void* comma = std::memchr(p + at, ',', end - at);
      at = comma ? static_cast<size_t>(static_cast<const char*>(comma) - p) + 1 : end;
    }
    int year = -1;
    if (at + 4 <= end && std::all_of(p + at, p + at + 4, [](char ch) { return ch >= '0' && ch <= '9'; }) &&
        (at + 4 == end || p[at + 4] == ',' || p[at + 4] == '\r'))
      year = (p[at] - '0') * 1000 + (p[at + 1] - '0') * 100 + (p[at + 2] - '0') * 10 + (p[at + 3] - '0');
    if (end > begin) lines.push_back({begin, end, year});
    begin = end + 1;
  }
  int previous = -1;
  for (const Line& l : lines) {
    if (in0 == 0) season = std::max(season, l.season);
    if (seasons && l.season > 0 && l.season != previous) seasons->insert(l.season);
    previous = l.season;
  }
  std::string kept = text.substr(0, headerEnd + 1);
  kept.reserve(text.size() / 4);
  size_t at = headerEnd + 1;  // the text up to here is in kept (or blanked)
  for (const Line& l : lines) {
    for (size_t i = at; i < l.begin; ++i)
      if (p[i] == '\n') kept.push_back('\n');
    // A line holds no line break: one left out is just its break.
    if (l.season < 0 || l.season == season || l.season == season - 1) kept.append(text, l.begin, l.end - l.begin);
    at = l.end;
  }
  kept.append(text, at, std::string::npos);
  return kept;
}

bool ReadTeams(const ImportInput& in, int wanted, TeamTable& teams, InputError& err) {
  CsvTable t;
  std::vector<size_t> at;
  if (!ParseCsv(RowsOfSeason(in.teamsText, wanted), t, err) || !FindColumns(t, {"number", "name", "division"}, at, err)) return false;
  // Optional columns, at fixed places after the three required ones.
  constexpr size_t kSeasonAt = 3, kDivisionNameAt = 4, kCodeAt = 5, kFranchiseAt = 6, kFirstSeasonName = 7;
  const std::optional<size_t> optional[] = {OptionalColumn(t, "season"), OptionalColumn(t, "division_name"),
                                            OptionalColumn(t, "code"), OptionalColumn(t, "franchise")};
  for (const auto& c : optional) at.push_back(c.value_or(0));
  const bool hasSeason = optional[0].has_value(), hasDivisionName = optional[1].has_value(),
             hasCode = optional[2].has_value(), hasFranchise = optional[3].has_value();
  teams.bySeason = hasSeason;
  // name_1995 and the like: the team's name in that season.
  std::vector<std::pair<int, size_t>> nameColumns;
  for (size_t c = 0; c < t.columns.size(); ++c) {
    const std::string& n = t.columns[c];
    if (n.size() == 9 && n.rfind("name_", 0) == 0 && n.find_first_not_of("0123456789", 5) == std::string::npos)
      nameColumns.emplace_back(std::stoi(n.substr(5)), c);
  }
  for (const auto& nc : nameColumns) at.push_back(nc.second);

  for (const CsvTable::Row& row : t.rows) {
    Fields f(t, row, at, err);
    int season = 0, number = 0, division = 0;
    if (hasSeason && !f.Int(kSeasonAt, 1995, 2094, season)) return false;
    SeasonTeams& st = teams.seasons[season];
    if (!f.Int(0, 1, kMaxTeams, number)) return false;
    const int n = number;
    if (st.lineOf[n])
      return f.Fail(0, "expected each team number once" +
                           std::string(hasSeason ? " a season" : "") + " (line " + std::to_string(st.lineOf[n]) +
                           " has it already)");
    st.lineOf[n] = row.line;
    if (!IsPlainName(f.Text(1))) return f.Fail(1, "expected a name of 1 to 13 plain ASCII characters");
    if (!f.Int(2, 1, kMaxDivisions, division)) return false;
    if (hasCode && !IsCode(f.Text(kCodeAt)))
      return f.Fail(kCodeAt, "expected a code of 1 to 4 capital letters and digits, such as KC");
    if (hasFranchise && !IsCode(f.Text(kFranchiseAt)))
      return f.Fail(kFranchiseAt, "expected a franchise code of 1 to 4 capital letters and digits");
    for (size_t k = 0; k < nameColumns.size(); ++k) {
      const size_t i = kFirstSeasonName + k;
      if (!IsPlainName(f.Text(i))) return f.Fail(i, "expected a name of 1 to 13 plain ASCII characters");
      teams.seasonNames[nameColumns[k].first][n] = f.Text(i);
    }
    st.names[n] = f.Text(1);
    st.divisions[n] = static_cast<int16_t>(division);
    st.count = std::max(st.count, number);
    st.divisionCount = std::max(st.divisionCount, division);
    if (hasCode) st.codes[n] = f.Text(kCodeAt);
    st.franchises[n] = hasFranchise ? f.Text(kFranchiseAt) : hasCode ? f.Text(kCodeAt) : std::to_string(number);
    if (hasDivisionName) st.divisionNameGiven[n] = f.Text(kDivisionNameAt);
  }
  for (auto& [season, st] : teams.seasons) {
    const std::string of = hasSeason ? " of " + std::to_string(season) : "";
    if (st.count < 28)
      return err.Set(0, 0, "", "expected 28 to 32 teams" + of + ", found " + std::to_string(st.count));
    for (int n = 1; n <= st.count; ++n)
      if (!st.lineOf[n])
        return err.Set(0, 0, "",
                       "expected a row for every team 1.." + std::to_string(st.count) + of + "; team " +
                           std::to_string(n) + " is missing");
    if (st.divisionCount != 6 && st.divisionCount != 8)
      return err.Set(0, 0, "", "expected 6 or 8 divisions" + of + ", found " + std::to_string(st.divisionCount));
    SeasonShape shape;
    shape.divisions = st.divisionCount;
    const std::vector<std::string>& divisionNames = DivisionNames(shape);
    for (int n = 1; n <= st.count; ++n) {
      const int i = n;
      const std::string& want = divisionNames[static_cast<size_t>(st.divisions[i])];
      if (hasDivisionName && st.divisionNameGiven[i] != want)
        return err.Set(st.lineOf[i], static_cast<int>(*optional[1]) + 1, "division_name",
                       "expected \"" + want + "\", the name of division " + std::to_string(st.divisions[i]) +
                           ", found \"" + st.divisionNameGiven[i] + "\"");
      for (int m = 1; m < n && hasCode; ++m)
        if (st.codes[m] == st.codes[i])
          return err.Set(st.lineOf[i], static_cast<int>(*optional[2]) + 1, "code",
                         "expected each code once" + of + " (line " + std::to_string(st.lineOf[m]) +
                             " has it already), found \"" + st.codes[i] + "\"");
    }
  }
  return true;
}

struct GameRows {
  std::vector<ImportedGame> games;
  int weekColumn = 0;
  int visitorColumn = 0, homeColumn = 0;
};

bool ReadGames(const std::string& gamesText, const TeamTable& teams, GameRows& rows, InputError& err) {
  CsvTable t;
  GamesHeader header;
  if (!ParseCsv(gamesText, t, err) || !ReadGamesHeader(t, header, err)) return false;
  rows.weekColumn = header.weekColumn;
  rows.visitorColumn = header.Column(kColVisitor);
  rows.homeColumn = header.Column(kColHome);
  TeamNamesOf names{[&teams](int season, int team) { return teams.NameIn(season, team); }};
  names.team = [&teams](int season, const std::string& field) { return teams.Resolve(season, field); };
  names.expected = [&teams](int season) { return teams.Expected(season); };
  rows.games.reserve(t.rows.size());
  for (const CsvTable::Row& row : t.rows) {
    GameRow r;
    if (!ReadGameRow(t, row, header, names, r, err)) return false;
    rows.games.push_back(ImportedGame{row.line, r.season, r.date, r.game, r.totalLine});
  }
  return true;
}

// The season's regular weeks: the last week with more games than a
// wild-card round has (more than 6); a file of a season's schedule alone
// has no playoff weeks, so its last week. At least 17, the fewest a season
// has (its last weeks may hold no game of the file); 0 when the season has
// no games.
int RegularWeeksOf(const std::vector<ImportedGame>& games, int season) {
  std::map<int, int> perWeek;
  for (const ImportedGame& g : games)
    if (g.season == season) ++perWeek[g.game.week];
  int last = 0;
  for (const auto& [week, n] : perWeek)
    if (n > 6) last = week;
  return last == 0 ? 0 : std::max(last, 17);
}

// One season's games placed into its teams' blocks: the regular weeks and
// the slots follow from the games, within the shapes the program keeps.
struct PlacedSeason {
  int regularWeeks = 0;
  int slots = 0;
  int wildCardGames = 0;  // 0: the file has no wild-card games
  TeamSlots blocks{};
};

bool PlaceSeason(const GameRows& rows, int season, int teams, const ByTeam<int>* map, PlacedSeason& out,
                 InputError& err) {
  const std::vector<ImportedGame>& all = rows.games;
  const int weekColumn = rows.weekColumn;
  out.regularWeeks = RegularWeeksOf(all, season);
  const std::string of = " of the " + std::to_string(season) + " season";
  if (out.regularWeeks < 17 || out.regularWeeks > kMaxRegularWeeks)
    return err.Set(0, 0, "",
                   "expected 17 or 18 regular-season weeks" + of + ", found " + std::to_string(out.regularWeeks));
  std::vector<GameRecord> games;
  std::vector<int> lines;
  ByTeam<int> played{};
  std::map<int, int> playoffGames;
  std::map<std::pair<int, int>, int> playoffLine;  // (week, team) -> line
  const int weeks = out.regularWeeks + kPlayoffRounds;
  for (const ImportedGame& ig : all) {
    if (ig.season != season) continue;
    GameRecord g = ig.game;
    if (g.week > weeks)
      return err.Set(ig.line, weekColumn, "week",
                     "expected a week 1.." + std::to_string(weeks) + of + ", found \"" + std::to_string(g.week) + "\"");
    if (g.week > out.regularWeeks) {
      ++playoffGames[g.week];
      for (const int team : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
        auto [it, fresh] = playoffLine.emplace(std::pair{static_cast<int>(g.week), team}, ig.line);
        if (!fresh)
          return err.Set(ig.line, team == g.visitor ? rows.visitorColumn : rows.homeColumn,
                         team == g.visitor ? "visitor" : "home",
                         "expected one playoff game a week for team " + std::to_string(team) + " (line " +
                             std::to_string(it->second) + " has its game of week " + std::to_string(g.week) +
                             " already)");
      }
      continue;
    }
    if (map) {
      g.visitor = static_cast<int16_t>((*map)[g.visitor]);
      g.home = static_cast<int16_t>((*map)[g.home]);
    }
    ++played[g.visitor];
    ++played[g.home];
    games.push_back(g);
    lines.push_back(ig.line);
  }
  out.slots = 0;
  for (int t = 1; t <= teams; ++t) out.slots = std::max(out.slots, played[t]);
  out.slots = std::clamp(out.slots, 16, std::min(kMaxSlots, out.regularWeeks - 1));
  out.wildCardGames = playoffGames.count(out.regularWeeks + 1) ? playoffGames[out.regularWeeks + 1] : 0;
  if (out.wildCardGames != 0 && out.wildCardGames != 4 && out.wildCardGames != 6)
    return err.Set(0, 0, "",
                   "expected 4 or 6 wild-card games" + of + ", found " + std::to_string(out.wildCardGames));
  for (const auto& [week, n] : playoffGames) {
    const int most = week == out.regularWeeks + 1 ? out.wildCardGames : week == weeks ? 1 : week == weeks - 1 ? 2 : 4;
    if (n > most)
      return err.Set(0, 0, "",
                     "expected at most " + std::to_string(most) + " games in playoff week " + std::to_string(week) +
                         of + ", found " + std::to_string(n));
  }
  std::string why;
  int bad = -1;
  if (PlaceGames(games, teams, out.slots, out.regularWeeks, out.blocks, &why, &bad)) return true;
  if (bad >= 0) return err.Set(lines[static_cast<size_t>(bad)], weekColumn, "week", why + " in the " + std::to_string(season) + " season");
  return err.Set(0, 0, "",
                 why + " in the " + std::to_string(season) + " regular season; expected " + std::to_string(out.slots) +
                     " games for every team");
}

// The seasons of the games file, in order.
std::set<int> SeasonsOf(const std::vector<ImportedGame>& games) {
  std::set<int> seasons;
  for (const ImportedGame& g : games) seasons.insert(g.season);
  return seasons;
}

// Last season's team numbers turned into this season's: joined by franchise.
bool FranchiseMap(const TeamTable& teams, int season, ByTeam<int>& map, InputError& err) {
  const SeasonTeams* now = teams.Of(season);
  const SeasonTeams* before = teams.Of(season - 1);
  map.fill(0);
  if (!now) return err.Set(0, 0, "", "expected the teams of " + std::to_string(season) + " in the teams file");
  if (!before)
    return err.Set(0, 0, "", "expected the teams of " + std::to_string(season - 1) + " in the teams file");
  for (int b = 1; b <= before->count; ++b)
    for (int t = 1; t <= now->count; ++t)
      if (before->franchises[b] == now->franchises[t]) map[b] = t;
  for (int b = 1; b <= before->count; ++b)
    if (map[b] == 0)
      return err.Set(before->lineOf[b], 0, "",
                     "team " + std::to_string(b) + " (" + before->names[b] + ") of " + std::to_string(season - 1) +
                         " has no franchise of the same code in " + std::to_string(season));
  return true;
}

// This season's schedule: results and closing spreads through resultsThrough
// only (the later games without results and without a line, 1000), the
// shipped home-field value 3, the week dates and empty playoff slots.
void BuildSchedule(const GameRows& rows, int season, int resultsThrough, const PlacedSeason& placed,
                   ScheduleImage& sched) {
  sched.slots = placed.blocks;
  for (auto& block : sched.slots)
    for (GameRecord& g : block)
      if (g.week > resultsThrough) {
        const GameRecord keep = g;
        g = GameRecord{};
        if (keep.week == 0) continue;  // an empty slot stays empty
        g.week = keep.week;
        g.visitor = keep.visitor;
        g.home = keep.home;
        g.homeSpread = kNoLineSpread;
      }
  const SeasonShape& shape = sched.shape;
  for (int t = 1; t <= shape.teams; ++t) sched.homeField[t] = 3;
  for (int w = 1; w <= shape.Weeks(); ++w) {
    int32_t d = WeekDate(rows.games, season, w);
    // A playoff week not in the file yet is taken to follow the week before.
    if (d == 0 && w > shape.regularWeeks && sched.weekDates[static_cast<size_t>(w - 1)] != 0)
      d = YymmddPlusDays(sched.weekDates[static_cast<size_t>(w - 1)], 7);
    sched.weekDates[static_cast<size_t>(w)] = d;
  }
  sched.playoff = EmptyPlayoffSlots(shape);
}

// The closing totals lines of this season's games through resultsThrough,
// in both teams' copies (the slots the schedule placed them in).
TotalsLines BuildTotalsLines(const GameRows& rows, int season, int resultsThrough, const ScheduleImage& sched) {
  TotalsLines lines;
  for (const ImportedGame& ig : rows.games) {
    const GameRecord& g = ig.game;
    if (ig.season != season || g.week > sched.shape.regularWeeks || g.week > resultsThrough || ig.totalLine == 0)
      continue;
    for (const int team : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      const int slot = FindGameSlot(sched.slots[team], g.week);
      if (slot >= 0) lines.stored[static_cast<size_t>(TotalsLineRecord(sched.shape, team, slot))] = ig.totalLine;
    }
  }
  return lines;
}

}  // namespace

bool BuildImportedSeason(const ImportInput& in, std::vector<OutputFile>* files, std::string* error,
                         ImportedSeason* made) {
  auto fail = [&](const InputError& e) {
    if (error) *error = e.message();
    return false;
  };
  // The season to import: the one asked for, else the latest of the games
  // file; the rows of other seasons (but the year before) are passed over.
  int wanted = in.season;
  std::set<int> inFile;  // every season of the games file
  const std::string gamesText = RowsOfSeason(in.gamesText, wanted, &inFile);
  InputError teamsErr(in.teamsName);
  TeamTable teams;
  if (!ReadTeams(in, wanted, teams, teamsErr)) return fail(teamsErr);

  InputError err(in.gamesName);
  GameRows rows;
  if (!ReadGames(gamesText, teams, rows, err)) return fail(err);
  const std::set<int> seasons = SeasonsOf(rows.games);
  if (seasons.empty()) return err.Set(0, 0, "", "expected the games of a season, found none"), fail(err);
  const int thisSeason = in.season != 0 ? in.season : *seasons.rbegin();
  if (!seasons.count(thisSeason)) {
    std::string list;
    for (int y : inFile.empty() ? seasons : inFile) list += (list.empty() ? "" : ", ") + std::to_string(y);
    err.Set(0, 0, "", "expected games of the " + std::to_string(thisSeason) + " season; the file has " + list);
    return fail(err);
  }
  const SeasonTeams* now = teams.Of(thisSeason);
  if (!now) {
    teamsErr.Set(0, 0, "", "expected the teams of " + std::to_string(thisSeason));
    return fail(teamsErr);
  }
  PlacedSeason placed;
  if (!PlaceSeason(rows, thisSeason, now->count, nullptr, placed, err)) return fail(err);

  SeasonShape shape;
  shape.year = thisSeason;
  shape.teams = now->count;
  shape.divisions = now->divisionCount;
  shape.slots = placed.slots;
  shape.regularWeeks = placed.regularWeeks;
  shape.wildCardGames = placed.wildCardGames != 0 ? placed.wildCardGames : thisSeason >= 2020 ? 6 : 4;

  LastSeasonImage last;
  const int lastSeason = thisSeason - 1;
  shape.lastSeasonHasGames = seasons.count(lastSeason) != 0;
  if (shape.lastSeasonHasGames) {
    ByTeam<int> map{};
    if (teams.bySeason && !FranchiseMap(teams, thisSeason, map, teamsErr)) return fail(teamsErr);
    PlacedSeason before;
    if (!PlaceSeason(rows, lastSeason, now->count, teams.bySeason ? &map : nullptr, before, err))
      return fail(err);
    shape.lastSlots = before.slots;
    shape.lastRegularWeeks = before.regularWeeks;
    last.slots = before.blocks;
  } else {
    shape.lastSlots = shape.slots;
    shape.lastRegularWeeks = shape.regularWeeks;
  }
  std::string why;
  if (!IsKeptShape(shape, &why)) {
    err.Set(0, 0, "", "the " + std::to_string(thisSeason) + " season has " + why);
    return fail(err);
  }
  const int resultsThrough = in.everyResult ? shape.regularWeeks : in.resultsThrough;
  if (resultsThrough < 0 || resultsThrough > shape.regularWeeks) {
    err.Set(0, 0, "",
            "results through week " + std::to_string(in.resultsThrough) + ": the " + std::to_string(thisSeason) +
                " season has regular weeks 1.." + std::to_string(shape.regularWeeks));
    return fail(err);
  }
  last.shape = shape;
  for (int w = 1; w <= shape.lastRegularWeeks; ++w)
    last.weekDates[static_cast<size_t>(w)] = WeekDate(rows.games, lastSeason, w);
  ScheduleImage sched;
  sched.shape = shape;
  BuildSchedule(rows, thisSeason, resultsThrough, placed, sched);

  ByTeam<std::string> names, codes;
  for (int t = 1; t <= shape.teams; ++t) {
    names[t] = teams.NameIn(thisSeason, t);
    codes[t] = now->codes[t];
  }
  files->clear();
  files->push_back({shape.TeamsFile(), MakeTeamsFile(shape, names, now->divisions, codes)});
  files->push_back({shape.ScheduleFile(), MakeScheduleFile(sched)});
  files->push_back({shape.LastSeasonFile(), MakeLastSeasonFile(last)});
  files->push_back(
      {shape.LinesFile(), EncodeTotalsLines(shape, BuildTotalsLines(rows, thisSeason, resultsThrough, sched))});
  for (const char* name : {kHelpTextFile, kHelpIndexFile, kOpeningScreenFile})
    files->push_back({name, ShippedBytes(name)});
  if (made) {
    made->shape = shape;
    made->games = 0;
    for (const ImportedGame& g : rows.games)
      made->games += g.season == thisSeason && g.game.week <= shape.regularWeeks ? 1 : 0;
  }
  return true;
}

bool ImportSeason(const std::string& gamesPath, const std::string& teamsPath, const std::string& dir,
                  int resultsThrough, bool force, std::string* error, bool* pending, int season,
                  ImportedSeason* made) {
  if (pending) *pending = false;
  ImportInput in;
  in.gamesName = gamesPath;
  in.teamsName = teamsPath;
  in.resultsThrough = resultsThrough;
  in.season = season;
  if (!ReadWhole(gamesPath, in.gamesText, error) || !ReadWhole(teamsPath, in.teamsText, error)) return false;
  std::vector<OutputFile> files;
  ImportedSeason built;
  if (!BuildImportedSeason(in, &files, error, &built)) return false;
  if (made) *made = built;
  // One season a directory: the files of another year's season stay in the way.
  std::vector<std::string> entries;
  std::string listError;
  if (ListDirectory(dir, &entries, &listError)) {
    std::string others;
    for (const std::string& n : entries) {
      const int yy = SeasonYearOfFileName(n);
      if (yy >= 0 && yy != built.shape.year % 100) others += (others.empty() ? "" : ", ") + n;
    }
    if (!others.empty()) {
      if (error)
        *error = dir + " holds the files of another season (" + others +
                 "); import into a directory of its own (one season a directory)";
      return false;
    }
  }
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

std::set<int> SeasonsOfGamesFile(const std::string& gamesText) {
  std::set<int> seasons;
  int season = -1;  // none is kept: only the seasons are wanted
  RowsOfSeason(gamesText, season, &seasons);
  return seasons;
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

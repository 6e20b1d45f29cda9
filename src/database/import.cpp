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

#include "common/iso_date.h"
#include "database/season_dates.h"
#include "database/season_files.h"
#include "database/season_image.h"
#include "database/season_lock.h"
#include "database/shipped_season.h"
#include "database/totals_lines.h"

namespace lm {

namespace {

constexpr const char* kUsage =
    "usage: linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--results-through W] [--force]\n";

// One CSV table: the header's column names and the data rows with their line numbers.
struct Table {
  std::vector<std::string> columns;
  struct Row {
    int line;
    std::vector<std::string> fields;
  };
  std::vector<Row> rows;
};

// A fault in the input, located for the message.
class InputError {
 public:
  InputError(std::string file) : file_(std::move(file)) {}
  bool Set(int line, int column, const std::string& columnName, const std::string& what) {
    message_ = file_;
    if (line > 0) message_ += ":" + std::to_string(line);
    if (column > 0) message_ += ": column " + std::to_string(column) + " (" + columnName + ")";
    message_ += ": " + what;
    return false;
  }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string message_;
};

bool ParseCsv(const std::string& text, Table& table, InputError& err) {
  // A byte-order mark before the header is no part of the first column's name.
  size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  int line = 0;
  bool header = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty()) continue;
    std::vector<std::string> fields;
    fields.reserve(table.columns.size());
    std::string cur;
    size_t i = 0;
    for (;;) {
      cur.clear();
      if (i < raw.size() && raw[i] == '"') {
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          if (raw[i] == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
              cur.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          cur.push_back(raw[i++]);
        }
        if (!closed)
          return err.Set(line, static_cast<int>(fields.size()) + 1, "quoted field", "expected a closing quote");
        if (i < raw.size() && raw[i] != ',')
          return err.Set(line, static_cast<int>(fields.size()) + 1, "quoted field",
                         "expected a comma after the closing quote");
      } else {
        const size_t comma = std::min(raw.find(',', i), raw.size());
        cur.assign(raw, i, comma - i);
        i = comma;
      }
      fields.push_back(std::move(cur));
      if (i >= raw.size()) break;
      ++i;  // the comma
      if (i == raw.size()) {
        fields.emplace_back();
        break;
      }
    }
    if (header) {
      for (size_t c = 0; c < fields.size(); ++c)
        for (size_t k = 0; k < c; ++k)
          if (fields[k] == fields[c])
            return err.Set(
                line, static_cast<int>(c) + 1, fields[c],
                "expected each column name once in the header (column " + std::to_string(k + 1) + " has it already)");
      table.columns = fields;
      header = false;
      continue;
    }
    if (fields.size() != table.columns.size())
      return err.Set(line, 0, "",
                     "expected " + std::to_string(table.columns.size()) + " columns as in the header, found " +
                         std::to_string(fields.size()));
    table.rows.push_back({line, std::move(fields)});
  }
  if (header) return err.Set(0, 0, "", "expected a header line with the column names; the file is empty");
  return true;
}

// Finds the columns by name in the header.
bool Columns(const Table& t, const std::vector<std::string>& names, std::vector<size_t>& at, InputError& err) {
  at.clear();
  for (const std::string& n : names) {
    auto it = std::find(t.columns.begin(), t.columns.end(), n);
    if (it == t.columns.end()) return err.Set(1, 0, "", "expected a column named \"" + n + "\" in the header");
    at.push_back(static_cast<size_t>(it - t.columns.begin()));
  }
  return true;
}

// The column of that name, if the header has it.
std::optional<size_t> OptionalColumn(const Table& t, const std::string& name) {
  auto it = std::find(t.columns.begin(), t.columns.end(), name);
  if (it == t.columns.end()) return std::nullopt;
  return static_cast<size_t>(it - t.columns.begin());
}

// A field reader for one row, reporting faults with line and column.
class Fields {
 public:
  Fields(const Table& t, const Table::Row& row, const std::vector<size_t>& at, InputError& err)
      : t_(t), row_(row), at_(at), err_(err) {}

  const std::string& Text(size_t i) const { return row_.fields[at_[i]]; }

  bool Fail(size_t i, const std::string& what) {
    return err_.Set(row_.line, static_cast<int>(at_[i]) + 1, t_.columns[at_[i]], what + ", found \"" + Text(i) + "\"");
  }

  // A whole number lo..hi.
  bool Int(size_t i, int lo, int hi, int& out) {
    const std::string& s = Text(i);
    // The message is made only for a fault: this runs for every figure of every row.
    auto fail = [&] {
      return Fail(i, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    };
    size_t k = 0;
    bool negative = false;
    if (k < s.size() && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
    if (k == s.size() || s.size() - k > 6) return fail();
    long v = 0;
    for (; k < s.size(); ++k) {
      if (s[k] < '0' || s[k] > '9') return fail();
      v = v * 10 + (s[k] - '0');
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return fail();
    out = static_cast<int>(v);
    return true;
  }

  // A result figure: empty for a game without results, else lo..999
  // (yards may be negative, points never are).
  bool Stat(size_t i, int lo, int16_t& out) {
    if (Text(i).empty()) {
      out = 0;
      return true;
    }
    int v = 0;
    if (!Int(i, lo, 999, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
  }

  // A line in points, stored in tenths: a whole or half point of magnitude
  // below 100 (a stored 1000 means "no line"), negative only when allowed.
  // Empty is no line (noLine).
  bool Line(size_t i, bool allowNegative, int16_t noLine, int16_t& tenths) {
    const std::string& s = Text(i);
    if (s.empty()) {
      tenths = noLine;
      return true;
    }
    const char* expected =
        allowNegative ? "expected a spread in points, a whole or half point from -99.5 to 99.5, such as -3.5"
                      : "expected a line in points, a whole or half point from 0 to 99.5, such as 41.5";
    size_t k = 0;
    bool negative = false;
    if (s[k] == '-' || s[k] == '+') negative = s[k++] == '-';
    long whole = 0;
    size_t digits = 0;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9' && digits < 4) whole = whole * 10 + (s[k++] - '0'), ++digits;
    int tenth = 0;
    if (k < s.size() && s[k] == '.') {
      ++k;
      if (k < s.size() && s[k] >= '0' && s[k] <= '9') tenth = s[k++] - '0', ++digits;
      while (k < s.size() && s[k] == '0') ++k;
    }
    if (digits == 0 || k != s.size() || (tenth != 0 && tenth != 5) || (negative && !allowNegative))
      return Fail(i, expected);
    const long v = whole * 10 + tenth;
    if (v >= 1000) return Fail(i, expected);
    tenths = static_cast<int16_t>(negative ? -v : v);
    return true;
  }

  // 0 or 1.
  bool Flag(size_t i) {
    if (Text(i) == "0" || Text(i) == "1") return true;
    return Fail(i, "expected 0 or 1");
  }

  // A date YYYY-MM-DD, given back as YYMMDD.
  bool Date(size_t i, int32_t& yymmdd) {
    const std::string& s = Text(i);
    const std::optional<CalendarDay> d = ParseIsoDate(s);
    if (!d) {
      const bool shaped = s.size() == 10 && s[4] == '-' && s[7] == '-';
      return Fail(i, shaped ? "expected a real date YYYY-MM-DD from 1950 to 2049" : "expected a date YYYY-MM-DD");
    }
    if (d->year < 1950 || d->year > 2049) return Fail(i, "expected a real date YYYY-MM-DD from 1950 to 2049");
    yymmdd = (d->year % 100) * 10000 + d->month * 100 + d->day;
    return true;
  }

 private:
  const Table& t_;
  const Table::Row& row_;
  const std::vector<size_t>& at_;
  InputError& err_;
};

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
  Table t;
  std::vector<size_t> at;
  if (!ParseCsv(in.teamsText, t, err) || !Columns(t, {"number", "name", "division"}, at, err)) return false;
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
  for (const Table::Row& row : t.rows) {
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

// The columns of the games file: these must be there...
const std::vector<std::string> kGameColumns = {"season",
                                               "week",
                                               "date",
                                               "visitor",
                                               "home",
                                               "visitor_points",
                                               "visitor_rush_yards",
                                               "visitor_pass_yards",
                                               "visitor_turnovers",
                                               "home_points",
                                               "home_rush_yards",
                                               "home_pass_yards",
                                               "home_turnovers",
                                               "home_spread"};
// ... and these are checked when they are.
const std::vector<std::string> kOptionalGameColumns = {"visitor_name", "home_name", "total_line", "neutral_site"};

// One row of the games file into a game, checked field by field.
bool ReadGameRow(Fields& f, const std::vector<bool>& present, const TeamTable& teams, ImportedGame& ig) {
  GameRecord& g = ig.game;
  int week = 0, visitor = 0, home = 0;
  if (!f.Int(0, 1950, 2049, ig.season) || !f.Int(1, 1, kWeeks, week) || !f.Date(2, ig.date) ||
      !f.Int(3, 1, kTeams, visitor) || !f.Int(4, 1, kTeams, home))
    return false;
  if (visitor == home) return f.Fail(4, "expected a home team other than the visitor");
  g.week = static_cast<int16_t>(week);
  g.visitor = static_cast<int16_t>(visitor);
  g.home = static_cast<int16_t>(home);
  if (!f.Stat(5, 0, g.visitorPoints) || !f.Stat(6, -99, g.visitorRushYards) || !f.Stat(7, -99, g.visitorPassYards) ||
      !f.Stat(8, -99, g.visitorTurnovers) || !f.Stat(9, 0, g.homePoints) || !f.Stat(10, -99, g.homeRushYards) ||
      !f.Stat(11, -99, g.homePassYards) || !f.Stat(12, -99, g.homeTurnovers) ||
      !f.Line(13, true, kNoLineSpread, g.homeSpread))
    return false;
  const size_t k = kGameColumns.size();  // the optional columns follow
  const int teamOf[2] = {visitor, home};
  for (size_t side = 0; side < 2; ++side) {
    if (!present[side]) continue;
    const std::string& want = teams.NameIn(ig.season, teamOf[side]);
    if (f.Text(k + side) != want)
      return f.Fail(k + side, "expected \"" + want + "\", the name of team " + std::to_string(teamOf[side]) +
                                  " in the teams file for " + std::to_string(ig.season));
  }
  if (present[2] && !f.Line(k + 2, false, 0, ig.totalLine)) return false;
  if (present[3] && !f.Flag(k + 3)) return false;
  return true;
}

bool ReadGames(const ImportInput& in, const TeamTable& teams, GameRows& rows, InputError& err) {
  Table t;
  std::vector<size_t> at;
  if (!ParseCsv(in.gamesText, t, err) || !Columns(t, kGameColumns, at, err)) return false;
  std::vector<bool> present;
  for (const std::string& name : kOptionalGameColumns) {
    const std::optional<size_t> c = OptionalColumn(t, name);
    present.push_back(c.has_value());
    at.push_back(c.value_or(0));
  }
  rows.weekColumn = static_cast<int>(at[1]) + 1;
  // Playoff games: the line at which each team's game of a season's week was given.
  std::map<std::tuple<int, int, int>, int> playoffLine;
  for (const Table::Row& row : t.rows) {
    Fields f(t, row, at, err);
    ImportedGame ig{row.line, 0, 0, {}, 0};
    if (!ReadGameRow(f, present, teams, ig)) return false;
    if (ig.game.week > kRegularWeeks) {
      for (const int team : {static_cast<int>(ig.game.visitor), static_cast<int>(ig.game.home)}) {
        const auto key = std::make_tuple(ig.season, static_cast<int>(ig.game.week), team);
        if (auto seen = playoffLine.find(key); seen != playoffLine.end())
          return f.Fail(team == ig.game.visitor ? 3 : 4, "expected one playoff game a week for team " +
                                                             std::to_string(team) + " (line " +
                                                             std::to_string(seen->second) + " has its game of week " +
                                                             std::to_string(ig.game.week) + " already)");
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
// only, the shipped home-field value 3, the week dates and empty playoff slots.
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
                  int resultsThrough, bool force, std::string* error) {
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
  SeasonDirectoryForWriting into;
  if (!into.Open(dir, error)) return false;
  if (!WriteFilesSynced(dir, files, force, error)) {
    into.Discard();
    return false;
  }
  return true;
}

bool ReadInputFile(const std::string& path, std::string& text, std::string* error) {
  return ReadWhole(path, text, error);
}

bool ParseCsvTable(const std::string& fileName, const std::string& text, CsvTable* table, std::string* error) {
  InputError err(fileName);
  Table t;
  if (!ParseCsv(text, t, err)) {
    if (error) *error = err.message();
    return false;
  }
  table->columns = std::move(t.columns);
  table->rows.clear();
  for (Table::Row& r : t.rows) table->rows.push_back({r.line, std::move(r.fields)});
  return true;
}

std::string InputFaultMessage(const std::string& fileName, int line, int column, const std::string& columnName,
                              const std::string& what) {
  InputError err(fileName);
  err.Set(line, column, columnName, what);
  return err.message();
}

namespace {

int ImportUsage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "linemaker import: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

int RunImport(const std::vector<std::string>& args) {
  std::string games, teams, dir;
  std::optional<int> through;
  bool force = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valueOption = a == "--teams" || a == "--into" || a == "--results-through";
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
      if (w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) > kRegularWeeks)
        return ImportUsage("--results-through takes a week from 0 to 17, not '" + w + "'");
      through = std::stoi(w);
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
  if (!ImportSeason(games, teams, dir, through.value_or(0), force, &error)) {
    std::fprintf(stderr, "linemaker import: %s; nothing was written\n", error.c_str());
    return 1;
  }
  std::printf("Season imported into %s\n", dir.c_str());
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

// Importing a real season from CSV files.
#include "database/import.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "database/season_files.h"
#include "database/season_dates.h"
#include "database/season_image.h"
#include "database/shipped_season.h"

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
  size_t pos = 0;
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
          return err.Set(line, static_cast<int>(fields.size()) + 1, "quoted field", "expected a comma after the closing quote");
      } else {
        while (i < raw.size() && raw[i] != ',') cur.push_back(raw[i++]);
      }
      fields.push_back(cur);
      if (i >= raw.size()) break;
      ++i;  // the comma
      if (i == raw.size()) {
        fields.emplace_back();
        break;
      }
    }
    if (header) {
      table.columns = fields;
      header = false;
      continue;
    }
    if (fields.size() != table.columns.size())
      return err.Set(line, 0, "", "expected " + std::to_string(table.columns.size()) + " columns as in the header, found " +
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

// A field reader for one row, reporting faults with line and column.
class Fields {
 public:
  Fields(const Table& t, const Table::Row& row, const std::vector<size_t>& at, InputError& err)
      : t_(t), row_(row), at_(at), err_(err) {}

  const std::string& Text(size_t i) const { return row_.fields[at_[i]]; }

  bool Fail(size_t i, const std::string& what) {
    return err_.Set(row_.line, static_cast<int>(at_[i]) + 1, t_.columns[at_[i]],
                    what + ", found \"" + Text(i) + "\"");
  }

  // A whole number lo..hi.
  bool Int(size_t i, int lo, int hi, int& out) {
    const std::string& s = Text(i);
    const std::string expected = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    size_t k = 0;
    bool negative = false;
    if (k < s.size() && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
    if (k == s.size() || s.size() - k > 6) return Fail(i, expected);
    long v = 0;
    for (; k < s.size(); ++k) {
      if (s[k] < '0' || s[k] > '9') return Fail(i, expected);
      v = v * 10 + (s[k] - '0');
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return Fail(i, expected);
    out = static_cast<int>(v);
    return true;
  }

  // A result figure: empty for a game without results, else -99..999.
  bool Stat(size_t i, int16_t& out) {
    if (Text(i).empty()) {
      out = 0;
      return true;
    }
    int v = 0;
    if (!Int(i, -99, 999, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
  }

  // A spread in points with at most one decimal, stored in tenths; empty is no line.
  bool Spread(size_t i, int16_t& tenths) {
    const std::string& s = Text(i);
    if (s.empty()) {
      tenths = kNoLineSpread;
      return true;
    }
    const char* expected = "expected a spread in points from -100 to 100 with at most one decimal, such as -3.5";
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
    if (digits == 0 || k != s.size()) return Fail(i, expected);
    long v = whole * 10 + tenth;
    if (v > 1000) return Fail(i, expected);
    tenths = static_cast<int16_t>(negative ? -v : v);
    return true;
  }

  // A date YYYY-MM-DD, given back as YYMMDD.
  bool Date(size_t i, int32_t& yymmdd) {
    const std::string& s = Text(i);
    const char* expected = "expected a date YYYY-MM-DD";
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return Fail(i, expected);
    for (size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
      if (s[k] < '0' || s[k] > '9') return Fail(i, expected);
    const int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || y < 1950 || y > 2049) return Fail(i, "expected a real date YYYY-MM-DD from 1950 to 2049");
    yymmdd = (y % 100) * 10000 + m * 100 + d;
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
    return err.Set(lines[static_cast<size_t>(bad)], weekColumn, "week", why + " in the " + std::to_string(season) + " season");
  return err.Set(0, 0, "", why + " in the " + std::to_string(season) + " regular season; expected 16 games for every team");
}

bool ReadWhole(const std::string& path, std::string& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "Cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "Cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace

bool BuildImportedSeason(const ImportInput& in, std::vector<OutputFile>* files, std::string* error) {
  auto fail = [&](const InputError& e) {
    if (error) *error = e.message();
    return false;
  };

  // Teams.
  std::array<std::string, kTeams + 1> names;
  std::array<int16_t, kTeams + 1> divisions{};
  {
    InputError err(in.teamsName);
    Table t;
    std::vector<size_t> at;
    if (!ParseCsv(in.teamsText, t, err) || !Columns(t, {"number", "name", "division"}, at, err)) return fail(err);
    std::array<int, kTeams + 1> lineOf{};
    for (const Table::Row& row : t.rows) {
      Fields f(t, row, at, err);
      int number = 0, division = 0;
      if (!f.Int(0, 1, kTeams, number)) return fail(err);
      if (lineOf[static_cast<size_t>(number)])
        return f.Fail(0, "expected each team number once (line " +
                             std::to_string(lineOf[static_cast<size_t>(number)]) + " has it already)") || fail(err);
      lineOf[static_cast<size_t>(number)] = row.line;
      const std::string& name = f.Text(1);
      bool printable = !name.empty() && name.size() <= 13;
      for (unsigned char c : name) printable = printable && c >= 0x20 && c <= 0x7E;
      if (!printable) return f.Fail(1, "expected a name of 1 to 13 plain ASCII characters") || fail(err);
      if (!f.Int(2, 1, 6, division)) return fail(err);
      names[static_cast<size_t>(number)] = name;
      divisions[static_cast<size_t>(number)] = static_cast<int16_t>(division);
    }
    for (int n = 1; n <= kTeams; ++n)
      if (!lineOf[static_cast<size_t>(n)])
        return err.Set(0, 0, "", "expected a row for every team 1..30; team " + std::to_string(n) + " is missing") ||
               fail(err);
  }

  // Games.
  InputError err(in.gamesName);
  std::vector<ImportedGame> games;
  int weekColumn = 0;
  {
    Table t;
    std::vector<size_t> at;
    const std::vector<std::string> cols = {"season",           "week",           "date",
                                           "visitor",          "home",           "visitor_points",
                                           "visitor_rush_yards", "visitor_pass_yards", "visitor_turnovers",
                                           "home_points",      "home_rush_yards", "home_pass_yards",
                                           "home_turnovers",   "home_spread"};
    if (!ParseCsv(in.gamesText, t, err) || !Columns(t, cols, at, err)) return fail(err);
    weekColumn = static_cast<int>(at[1]) + 1;
    for (const Table::Row& row : t.rows) {
      Fields f(t, row, at, err);
      ImportedGame ig{row.line, 0, 0, {}};
      GameRecord& g = ig.game;
      int week = 0, visitor = 0, home = 0;
      if (!f.Int(0, 1950, 2049, ig.season) || !f.Int(1, 1, kWeeks, week) || !f.Date(2, ig.date) ||
          !f.Int(3, 1, kTeams, visitor) || !f.Int(4, 1, kTeams, home))
        return fail(err);
      if (visitor == home) return f.Fail(4, "expected a home team other than the visitor") || fail(err);
      g.week = static_cast<int16_t>(week);
      g.visitor = static_cast<int16_t>(visitor);
      g.home = static_cast<int16_t>(home);
      if (!f.Stat(5, g.visitorPoints) || !f.Stat(6, g.visitorRushYards) || !f.Stat(7, g.visitorPassYards) ||
          !f.Stat(8, g.visitorTurnovers) || !f.Stat(9, g.homePoints) || !f.Stat(10, g.homeRushYards) ||
          !f.Stat(11, g.homePassYards) || !f.Stat(12, g.homeTurnovers) || !f.Spread(13, g.homeSpread))
        return fail(err);
      games.push_back(ig);
    }
  }
  std::set<int> seasons;
  for (const ImportedGame& g : games) seasons.insert(g.season);
  if (seasons.size() != 2)
    return err.Set(0, 0, "", "expected the games of two seasons (last season and this one), found " +
                                 std::to_string(seasons.size())) ||
           fail(err);
  const int lastSeason = *seasons.begin(), thisSeason = *seasons.rbegin();

  LastSeasonImage last;
  if (!PlaceSeason(games, lastSeason, weekColumn, last.slots, err)) return fail(err);
  for (int w = 1; w <= kRegularWeeks; ++w) last.weekDates[static_cast<size_t>(w)] = WeekDate(games, lastSeason, w);

  ScheduleImage sched;
  if (!PlaceSeason(games, thisSeason, weekColumn, sched.slots, err)) return fail(err);
  for (auto& block : sched.slots)
    for (GameRecord& g : block)
      if (g.week > in.resultsThrough) {
        const GameRecord keep = g;
        g = GameRecord{};
        g.week = keep.week;
        g.visitor = keep.visitor;
        g.home = keep.home;
      }
  for (int t = 1; t <= kTeams; ++t) sched.homeField[static_cast<size_t>(t)] = 3;
  for (int w = 1; w <= kWeeks; ++w) {
    int32_t d = WeekDate(games, thisSeason, w);
    // A playoff week not in the file yet is taken to follow the week before.
    if (d == 0 && w > kRegularWeeks && sched.weekDates[static_cast<size_t>(w - 1)] != 0)
      d = YymmddPlusDays(sched.weekDates[static_cast<size_t>(w - 1)], 7);
    sched.weekDates[static_cast<size_t>(w)] = d;
  }
  sched.playoff = EmptyPlayoffSlots();

  files->clear();
  files->push_back({kTeamsFile, MakeTeamsFile(names, divisions)});
  files->push_back({kScheduleFile, MakeScheduleFile(sched)});
  files->push_back({kLastSeasonFile, MakeLastSeasonFile(last)});
  for (const char* name : {kHelpTextFile, kHelpIndexFile, kOpeningScreenFile}) files->push_back({name, ShippedBytes(name)});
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
  return WriteFilesSynced(dir, files, force, error);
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

int ImportCommand(const std::vector<std::string>& args) {
  std::string games, teams, dir;
  std::optional<int> through;
  bool force = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--teams" && hasValue && teams.empty()) {
      teams = args[++i];
    } else if (a == "--into" && hasValue && dir.empty()) {
      dir = args[++i];
    } else if (a == "--results-through" && hasValue && !through) {
      const std::string& w = args[++i];
      if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) > kRegularWeeks) {
        std::fputs("linemaker import: --results-through takes a week from 0 to 17\n", stderr);
        std::fputs(kUsage, stderr);
        return 2;
      }
      through = std::stoi(w);
    } else if (a == "--force" && !force) {
      force = true;
    } else if (!a.empty() && a[0] != '-' && games.empty()) {
      games = a;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (games.empty() || teams.empty() || dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  if (!ImportSeason(games, teams, dir, through.value_or(0), force, &error)) {
    std::fprintf(stderr, "linemaker import: %s; nothing was written\n", error.c_str());
    return 1;
  }
  std::printf("Season imported into %s\n", dir.c_str());
  return 0;
}

}  // namespace lm

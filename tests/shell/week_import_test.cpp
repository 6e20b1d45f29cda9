// The week import against the screens: a real week of 1996 (or of 2023, a
// season of 32 teams and 17 games) cut from the sample data and imported
// ("Import Data..." and `linemaker update`) onto a season imported through
// the week before, with bets placed through the Picks screen first, gives
// the same schedule, bets, picks and totals lines files, byte for byte, and
// the same reports, as typing the week's lines in "Picks..." and its results
// in "Data Entry..." on a copy of the same season. Also a playoff week, the
// refusals (every file unchanged), a failed write, and Delete Import File on
// and off.
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "support/classic_season.h"
#include "cli/card_command.h"
#include "database/import.h"
#include "database/totals_lines.h"
#include "picks/week_import.h"
#include "platform/transaction.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "screens/data/import_data_command.h"
#include "support/recent_seasons.h"
#include "support/run_command.h"
#include "support/sample_season.h"

namespace lm::test {
namespace {

const std::string kData = LM_SAMPLE_DATA_DIR;
const std::string kGamesCsv = kData + "/games-1995-1996.csv";
const std::string kProgram = std::string(LM_BINARY_DIR) + "/linemaker";

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string x; std::getline(in, x, ',');) f.push_back(x);
  if (!line.empty() && line.back() == ',') f.emplace_back();
  return f;
}

// A season of the sample data that weeks are cut from: its games file, its
// year and regular weeks, its team numbers by code (none: the file gives
// numbers), a day in its season and its shape's file names.
struct Sample {
  std::string gamesCsv;
  int year = 0, regularWeeks = 0;
  std::map<std::string, int> numbers;
  int todayYear = 0, todayMonth = 0, todayDay = 0;
  SeasonShape shape;

  int Team(const std::string& field) const { return numbers.empty() ? std::stoi(field) : numbers.at(field); }
};

const Sample& Sample1996() {
  static const Sample s{kGamesCsv, 1996, kRegularWeeks, {}, 1996, 9, 10, kClassicShape};
  return s;
}

const Sample& Sample2023() {
  static const Sample s = [] {
    SeasonShape shape;
    shape.year = 2023;
    shape.teams = 32;
    shape.divisions = 8;
    shape.slots = shape.lastSlots = 17;
    shape.regularWeeks = shape.lastRegularWeeks = 18;
    shape.wildCardGames = 6;
    return Sample{kRecentGamesCsv, 2023, 18, RecentTeamNumbers(2023), 2023, 11, 1, shape};
  }();
  return s;
}

// One game of the sample data as the screens take it.
struct CsvGame {
  int visitor = 0, home = 0;
  std::string spread, total;        // points, as the sportsbook closed them
  std::array<int, 4> vis{}, hom{};  // points, rushing, passing, turnovers
};

// The header and the rows of a week of the season, as cut with grep.
std::string WeekFile(int week, const Sample& sample = Sample1996()) {
  std::ifstream in(sample.gamesCsv);
  std::string header, line, out;
  std::getline(in, header);
  out = header + "\n";
  const std::string prefix = std::to_string(sample.year) + "," + std::to_string(week) + ",";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) out += line + "\n";
  return out;
}

// The week's games in the order the Picks list shows them (by visitor).
std::vector<CsvGame> GamesOf(int week, const Sample& sample = Sample1996()) {
  std::stringstream in(WeekFile(week, sample));
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> head = Split(line);
  auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  std::vector<CsvGame> games;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Split(line);
    CsvGame g;
    g.visitor = sample.Team(f[col("visitor")]);
    g.home = sample.Team(f[col("home")]);
    g.spread = f[col("home_spread")];
    g.total = f[col("total_line")];
    const char* kind[4] = {"points", "rush_yards", "pass_yards", "turnovers"};
    for (size_t i = 0; i < 4; ++i) {
      g.vis[i] = std::stoi(f[col((std::string("visitor_") + kind[i]).c_str())]);
      g.hom[i] = std::stoi(f[col((std::string("home_") + kind[i]).c_str())]);
    }
    games.push_back(g);
  }
  if (week <= sample.regularWeeks)
    std::sort(games.begin(), games.end(), [](const CsvGame& a, const CsvGame& b) { return a.visitor < b.visitor; });
  return games;
}

std::string Points(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The season files the checks compare.
std::vector<std::string> Compared(const Sample& sample) {
  return {sample.shape.ScheduleFile(), sample.shape.BetsFile(), sample.shape.PicksFile(), sample.shape.LinesFile()};
}

void CopySeason(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& e : std::filesystem::directory_iterator(from))
    std::filesystem::copy_file(e.path(), to + "/" + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
}

// A program in the week, with the settings both sides of a comparison share.
struct InWeek {
  InWeek(const std::string& dir, int week, int gamesUsed, const Sample& sample = Sample1996()) : p(dir) {
    p.SetToday(sample.todayYear, sample.todayMonth, sample.todayDay);
    ok = p.Start();
    p.state.season.CurrentWeek = static_cast<int16_t>(week);
    p.state.season.UseLastYearStats = week < 6;  // as start-up sets it in that week
    p.state.settings.PreviousGamesUsed = static_cast<int16_t>(gamesUsed);
    p.state.settings.AutoVig = true;
    p.state.settings.VigRate = 100;
  }
  Program p;
  bool ok = false;
};

// Bets through "Picks...": on each chosen game, at an opening line a point
// away from the closing one, a team bet on the home team and an over bet.
void PlaceBets(const std::string& dir, int week, int gamesUsed, const std::vector<CsvGame>& games,
               const std::vector<size_t>& which, const Sample& sample = Sample1996()) {
  InWeek r(dir, week, gamesUsed, sample);
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  con.Alt('a').Named("Enter");
  size_t at = 0;
  for (size_t k : which) {
    for (; at < k; ++at) con.Named("Down");
    const CsvGame& g = games[k];
    con.Named("Enter");
    TypeNumber(con, Points(std::stod(g.spread) + 1));
    TypeNumber(con, g.total);
    con.Type("y");
    con.Type("y").Type("1").Type("1").Type(std::to_string(100 + 10 * k)).Named("Enter").Type("y");
    con.Type("y").Type("3").Type(std::to_string(50 + k)).Named("Enter").Type("y");
  }
  con.Named("Esc");
  r.p.Loop();
  EXPECT_TRUE(con.ScriptDone());
}

// The positions in games (the list's order) of the week file's rows, in the
// file's order: the order the import takes them in.
std::vector<size_t> FileOrder(int week, const std::vector<CsvGame>& games, const Sample& sample) {
  std::vector<size_t> order;
  if (week > sample.regularWeeks) {
    for (size_t i = 0; i < games.size(); ++i) order.push_back(i);  // the slots fill in the file's order
    return order;
  }
  std::stringstream in(WeekFile(week, sample));
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> head = Split(line);
  const auto visitor = static_cast<size_t>(std::find(head.begin(), head.end(), "visitor") - head.begin());
  while (std::getline(in, line)) {
    const int v = sample.Team(Split(line)[visitor]);
    for (size_t i = 0; i < games.size(); ++i)
      if (games[i].visitor == v) order.push_back(i);
  }
  return order;
}

// Every game's closing spread and totals line through "Picks...", in the
// file's order (each game found from the top of the list); no bets. A
// playoff week enters each slot's teams first.
void TypeLines(const std::string& dir, int week, int gamesUsed, const std::vector<CsvGame>& games,
               const Sample& sample = Sample1996()) {
  InWeek r(dir, week, gamesUsed, sample);
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  con.Alt('a').Named("Enter");
  const std::vector<size_t> order = FileOrder(week, games, sample);
  ASSERT_EQ(order.size(), games.size());
  for (const size_t i : order) {
    con.Named("Home");
    for (size_t d = 0; d < i; ++d) con.Named("Down");
    con.Named("Enter");
    if (week > sample.regularWeeks) {
      for (int t = 1; t < games[i].visitor; ++t) con.Named("Down");
      con.Named("Enter");
      for (int t = 1; t < games[i].home; ++t) con.Named("Down");
      con.Named("Enter").Type("y");
    }
    TypeNumber(con, games[i].spread);
    TypeNumber(con, games[i].total);
    con.Type("y").Type("n");
  }
  con.Named("Esc");
  r.p.Loop();
  EXPECT_TRUE(con.ScriptDone());
}

// Every team's figures through "Data Entry...", each from its own side.
void TypeResults(const std::string& dir, int week, int gamesUsed, const std::vector<CsvGame>& games,
                 const Sample& sample = Sample1996()) {
  InWeek r(dir, week, gamesUsed, sample);
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  con.Named("Right");
  for (const CsvGame& g : games) {
    for (const bool home : {false, true}) {
      const int team = home ? g.home : g.visitor;
      const std::array<int, 4>& own = home ? g.hom : g.vis;
      const std::array<int, 4>& opp = home ? g.vis : g.hom;
      con.Named("Enter").Named("Home");
      for (int i = 1; i < team; ++i) con.Named("Down");
      con.Named("Enter").Named("Enter");  // the team; its first week without results
      for (int v : {own[1], own[2], opp[1], opp[2], own[0], opp[0], own[3], opp[3]})
        con.Type(std::to_string(v)).Named("Enter");
      con.Type("y");
    }
  }
  r.p.Loop();
  EXPECT_TRUE(con.ScriptDone());
}

// "Import Data..." with the name in the field as it stands; the screen with
// the summary (or the fault).
Shot ImportThroughTheMenu(const std::string& dir, int week, int gamesUsed, bool deleteImportFile = false) {
  InWeek r(dir, week, gamesUsed);
  EXPECT_TRUE(r.ok);
  r.p.state.settings.DeleteImportFile = deleteImportFile;
  ScriptedConsole& con = r.p.con;
  con.Named("Right").Named("End").Named("Enter").Snap().Named("Enter").Snap().Type("x");
  r.p.Loop();
  EXPECT_TRUE(con.ScriptDone());
  EXPECT_EQ(r.p.shots.size(), 2u);
  return r.p.shots.empty() ? Shot{} : r.p.shots.back();
}

// The Bets, Picks and YTD Bets reports of the week, viewed.
std::vector<Shot> Reports(const std::string& dir, int week) {
  std::vector<Shot> shots;
  for (int kind = 1; kind <= 3; ++kind) {
    InWeek r(dir, week, 8);
    EXPECT_TRUE(r.ok);
    ScriptedConsole& con = r.p.con;
    for (const char* k : {"Right", "Right", "Right"}) con.Named(k);
    con.Named("Enter");
    for (int i = 1; i < kind; ++i) con.Named("Down");
    con.Named("Enter").Snap();
    r.p.Loop();
    if (!r.p.shots.empty()) shots.push_back(r.p.shots.back());
  }
  return shots;
}

std::string ScreenText(const Shot& s) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += s.Text(row, 1, kScreenCols) + "\n";
  return text;
}

bool ShowsText(const Shot& s, const std::string& text) { return ScreenText(s).find(text) != std::string::npos; }

int RunProgram(const std::string& command, std::string* out) { return RunCommand(command + " 2>&1", out); }

// A season imported from the sample data through resultsThrough.
void ImportedSeason(const std::string& dir, int resultsThrough) {
  ASSERT_TRUE(ImportSampleSeason(dir, resultsThrough));
}

void ExpectSameFiles(const std::string& got, const std::string& want, const Sample& sample = Sample1996()) {
  for (const std::string& name : Compared(sample)) {
    const std::string a = ReadWholeFile(got + "/" + name), b = ReadWholeFile(want + "/" + name);
    EXPECT_EQ(std::filesystem::exists(got + "/" + name), std::filesystem::exists(want + "/" + name)) << name;
    EXPECT_TRUE(a == b) << name << " differs from the one typed through the screens";
  }
  EXPECT_FALSE(std::filesystem::exists(got + "/" + kJournalFile));
}

std::string Header(const std::string& f) { return f.substr(0, f.find('\n') + 1); }
std::string Rows(const std::string& f) { return f.substr(f.find('\n') + 1); }

// ---- A real week ----

TEST(WeekImport, Week8Of1996ThroughTheMenuStoresWhatTheScreensStore) {
  constexpr int kWeek = 8, kGamesUsed = 8;
  TempDir tmp;
  const std::string base = tmp.path() + "/base", typed = tmp.path() + "/typed", imported = tmp.path() + "/imported";
  ImportedSeason(base, kWeek - 1);
  const std::vector<CsvGame> games = GamesOf(kWeek);
  ASSERT_EQ(games.size(), 13u);
  PlaceBets(base, kWeek, kGamesUsed, games, {0, 4, 9});
  CopySeason(base, typed);
  CopySeason(base, imported);

  TypeLines(typed, kWeek, kGamesUsed, games);
  TypeResults(typed, kWeek, kGamesUsed, games);

  const std::string file = WeekFile(kWeek);
  std::ofstream(imported + "/IMPORT.CSV") << file;
  const Shot summary = ImportThroughTheMenu(imported, kWeek, kGamesUsed);
  ExpectSameFiles(imported, typed);

  // The window's summary: 13 results and lines; the 6 bets placed and every
  // pick of a game with a play graded; the three games bet at another line
  // changed.
  const std::string text = ScreenText(summary);
  EXPECT_NE(text.find("IMPORT.CSV Imported:"), std::string::npos) << text;
  EXPECT_NE(text.find("13 games with results stored"), std::string::npos) << text;
  EXPECT_NE(text.find("13 lines stored"), std::string::npos) << text;
  EXPECT_NE(text.find("6 bets graded"), std::string::npos) << text;
  EXPECT_NE(text.find("3 games changed"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(imported + "/IMPORT.CSV"));  // Delete Import File is off

  // The bets keep the lines they were placed at, and are graded.
  SeasonFile bets;
  ASSERT_TRUE(bets.Open(imported, kBetsFile, false));
  ASSERT_EQ(BetCount(bets), 6);
  for (int n = 1; n <= 6; ++n) {
    const BetRecord b = bets.ReadBet(n);
    EXPECT_NE(b.result, BetResult::kNotGraded) << n;
    if (b.betType == BetType::kTeam) {
      const CsvGame& g = games[n == 1 ? 0 : n == 3 ? 4 : 9];
      EXPECT_EQ(b.line, static_cast<int16_t>(std::lround((std::stod(g.spread) + 1) * 10))) << n;
    }
  }

  // The reports read the same from both.
  const std::vector<Shot> a = Reports(imported, kWeek), b = Reports(typed, kWeek);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ScreenText(a[i]), ScreenText(b[i])) << "report " << i + 1;
  EXPECT_TRUE(ShowsText(a[0], "W") || ShowsText(a[0], "L"));
}

TEST(WeekImport, Week3Of1996ThroughUpdateStoresWhatTheScreensStore) {
  // Week 3: last year's games in the ratings, the program's 11 games used
  // (no CONFIG.DAT: the defaults, as the program starts with them).
  constexpr int kWeek = 3, kGamesUsed = 11;
  TempDir tmp;
  const std::string base = tmp.path() + "/base", typed = tmp.path() + "/typed", imported = tmp.path() + "/imported";
  ImportedSeason(base, kWeek - 1);
  const std::vector<CsvGame> games = GamesOf(kWeek);
  ASSERT_GE(games.size(), 13u);
  PlaceBets(base, kWeek, kGamesUsed, games, {1, 2});
  std::filesystem::remove(base + "/CONFIG.DAT");
  CopySeason(base, typed);
  CopySeason(base, imported);

  TypeLines(typed, kWeek, kGamesUsed, games);
  TypeResults(typed, kWeek, kGamesUsed, games);

  const std::string file = tmp.path() + "/week3.csv";
  std::ofstream(file) << WeekFile(kWeek);
  std::string out;
  EXPECT_EQ(RunProgram(kProgram + " update '" + file + "' --data '" + imported + "'", &out), 0) << out;
  ExpectSameFiles(imported, typed);
  const std::string n = std::to_string(games.size());
  EXPECT_EQ(
      out.rfind(file + " imported: " + n + " games with results stored, " + n + " lines stored, 4 bets graded, ", 0),
      0u)
      << out;
  EXPECT_NE(out.find(" picks recorded, "), std::string::npos) << out;
  EXPECT_NE(out.find(" picks graded, 2 games changed\n"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_TRUE(std::filesystem::exists(file));
}

// A week of 2023: 32 teams, 17 slots, names by code in the file, a game
// abroad (Miami at Kansas City in Frankfurt), four teams on their byes.
TEST(WeekImport, Week9Of2023ThroughUpdateStoresWhatTheScreensStore) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  // The program's 11 games used: no CONFIG.DAT, as update reads it.
  constexpr int kWeek = 9, kGamesUsed = 11;
  const Sample& sample = Sample2023();
  TempDir tmp;
  const std::string base = tmp.path() + "/base", typed = tmp.path() + "/typed", imported = tmp.path() + "/imported";
  ASSERT_TRUE(ImportRecentSeason(base, 2023, kWeek - 1));
  const std::vector<CsvGame> games = GamesOf(kWeek, sample);
  ASSERT_EQ(games.size(), 14u);
  PlaceBets(base, kWeek, kGamesUsed, games, {0, 7, 13}, sample);
  std::filesystem::remove(base + "/CONFIG.DAT");
  CopySeason(base, typed);
  CopySeason(base, imported);

  TypeLines(typed, kWeek, kGamesUsed, games, sample);
  TypeResults(typed, kWeek, kGamesUsed, games, sample);

  const std::string file = tmp.path() + "/week9.csv";
  std::ofstream(file) << WeekFile(kWeek, sample);
  std::string out;
  EXPECT_EQ(RunProgram(kProgram + " update '" + file + "' --data '" + imported + "'", &out), 0) << out;
  EXPECT_EQ(out.rfind(file + " imported: 14 games with results stored, 14 lines stored, 6 bets graded, ", 0), 0u)
      << out;
  ExpectSameFiles(imported, typed, sample);
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(imported, sample.shape.ScheduleFile(), false));
  const int kc = sample.Team("KC");
  const TeamBlock slots = ReadTeamSlots(sched, sample.shape, kc);
  const int slot = FindGameSlot(slots, kWeek);
  ASSERT_EQ(slot, 8);
  EXPECT_EQ(slots[8].homePoints, 21);  // Kansas City 21, Miami 14
  EXPECT_EQ(slots[8].visitorPoints, 14);
}

TEST(WeekImport, APlayoffWeekFillsTheEmptySlotsAsTheTeamEntryDoes) {
  constexpr int kWeek = 18, kGamesUsed = 8;
  TempDir tmp;
  const std::string base = tmp.path() + "/base", typed = tmp.path() + "/typed", imported = tmp.path() + "/imported";
  ImportedSeason(base, kRegularWeeks);
  const std::vector<CsvGame> games = GamesOf(kWeek);  // in the file's order: slot 1, 2, ...
  ASSERT_EQ(games.size(), 4u);
  CopySeason(base, typed);
  CopySeason(base, imported);
  TypeLines(typed, kWeek, kGamesUsed, games);

  std::ofstream(imported + "/IMPORT.CSV") << WeekFile(kWeek);
  const Shot summary = ImportThroughTheMenu(imported, kWeek, kGamesUsed);
  ExpectSameFiles(imported, typed);
  const std::string text = ScreenText(summary);
  EXPECT_NE(text.find("0 games with results stored"), std::string::npos) << text;
  EXPECT_NE(text.find("4 lines stored"), std::string::npos) << text;
  EXPECT_NE(text.find("4 playoff results left out"), std::string::npos) << text;

  // The same file again: every slot holds its teams now, and the rows match them.
  std::string out;
  std::ofstream(tmp.path() + "/again.csv") << WeekFile(kWeek);
  EXPECT_EQ(RunProgram(kProgram + " update '" + tmp.path() + "/again.csv' --data '" + imported + "'", &out), 0) << out;
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(imported, kScheduleFile, false));
  for (int g = 1; g <= 4; ++g) {
    const GameRecord r = sched.ReadGame(PlayoffGameRecord(kWeek, g));
    EXPECT_EQ(r.visitor, games[static_cast<size_t>(g - 1)].visitor);
    EXPECT_EQ(r.home, games[static_cast<size_t>(g - 1)].home);
    EXPECT_FALSE(HasResults(r));
  }
  // A team already playing that week cannot be given another game.
  ASSERT_EQ(games[0].visitor, 14);
  const std::string clash =
      Header(WeekFile(kWeek)) + "1996,18,1996-12-28,14,Jacksonville,30,Washington,,,,,,,,,-3,40,0\n";
  std::ofstream(tmp.path() + "/clash.csv") << clash;
  EXPECT_EQ(RunProgram(kProgram + " update '" + tmp.path() + "/clash.csv' --data '" + imported + "'", &out), 1);
  EXPECT_NE(out.find("clash.csv:2: column 4 (visitor): expected a team without a game in week 18: Jacksonville (14) "
                     "plays in its game 1 already (Jacksonville (14) at Buffalo (4))"),
            std::string::npos)
      << out;
}

// ---- Refusals: nothing written ----

struct Refusal {
  const char* name;
  std::string (*file)(const std::string& week8);  // the file from week 8 as cut
  const char* message;                            // a part of the message
};

// The first data row with fields replaced, moved to the end.
std::string WithFields(const std::string& f, const std::vector<std::pair<size_t, std::string>>& values) {
  std::string rows = Rows(f);
  std::string first = rows.substr(0, rows.find('\n'));
  std::vector<std::string> fields = Split(first);
  for (const auto& [i, value] : values) fields[i] = value;
  std::string joined;
  for (size_t k = 0; k < fields.size(); ++k) joined += (k ? "," : "") + fields[k];
  return Header(f) + rows.substr(rows.find('\n') + 1) + joined + "\n";
}
std::string WithField(const std::string& f, size_t i, const std::string& value) { return WithFields(f, {{i, value}}); }

class Refusals : public ::testing::TestWithParam<Refusal> {};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

TEST_P(Refusals, LeaveEveryFileAsItWas) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  const std::vector<CsvGame> games = GamesOf(8);
  PlaceBets(dir, 8, 8, games, {2});
  std::map<std::string, std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    before[e.path().filename().string()] = ReadWholeFile(e.path().string());

  const std::string text = GetParam().file(WeekFile(8));
  const std::string file = dir + "/IMPORT.CSV";
  if (text == "<directory>")
    std::filesystem::create_directory(file);
  else if (text != "<missing>")
    std::ofstream(file) << text;
  std::string out;
  // With Delete Import File on: a refused file is never deleted.
  const std::string config = ConfigBytes({3, 100, -1, 8, -1});
  std::ofstream(dir + "/CONFIG.DAT", std::ios::binary) << config;
  before["CONFIG.DAT"] = config;
  EXPECT_EQ(RunProgram(kProgram + " update '" + file + "' --data '" + dir + "'", &out), 1);
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
  EXPECT_NE(out.find("nothing was written"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;

  // The menu item says the same in its window.
  const Shot shot = ImportThroughTheMenu(dir, 8, 8, true);
  EXPECT_TRUE(ShowsText(shot, "Not Imported, Nothing Was Written:")) << ScreenText(shot);
  EXPECT_TRUE(ShowsText(shot, "IMPORT.CSV")) << ScreenText(shot);

  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadWholeFile(dir + "/" + name), bytes) << name;
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != "IMPORT.CSV") ++files;
  EXPECT_EQ(files, before.size());
  if (text != "<missing>") {
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WeekImport, Refusals,
    ::testing::Values(
        Refusal{"AnotherSeason", [](const std::string& f) { return WithField(f, 0, "1995"); },
                ":14: column 1 (season): expected a game of this season, 1996 (the season of SCHED96P.DAT), found "
                "\"1995\""},
        Refusal{"AnUnscheduledGame",
                [](const std::string& f) {
                  return WithFields(f, {{5, "9"}, {6, "Denver"}});
                },
                ":14: column 6 (home): expected a game of the schedule: week 8 of SCHED96P.DAT has Seattle (27) at "
                "Kansas City (15), not Seattle (27) at Denver (9), found \"9\""},
        Refusal{"APartlyFilledResult", [](const std::string& f) { return WithField(f, 12, ""); },
                ":14: column 13 (home_rush_yards): expected all eight results given (a game played) or all empty "
                "(a game still to play), found \"\""},
        Refusal{"ASpreadNotAWholeOrHalfPoint", [](const std::string& f) { return WithField(f, 15, "-3.25"); },
                ":14: column 16 (home_spread): expected a spread in points, a whole or half point"},
        Refusal{"ATotalsLineNotAWholeOrHalfPoint", [](const std::string& f) { return WithField(f, 16, "39.2"); },
                ":14: column 17 (total_line): expected a line in points, a whole or half point"},
        Refusal{"AGameTwice", [](const std::string& f) { return f + Rows(f).substr(0, Rows(f).find('\n') + 1); },
                ":15: column 6 (home): expected each game once (line 2 has"},
        Refusal{"AWrongName", [](const std::string& f) { return WithField(f, 4, "Atlanta Falcons"); },
                ":14: column 5 (visitor_name): expected \"Seattle\", the name of team 27 in TEAMS96P.DAT for 1996, "
                "found \"Atlanta Falcons\""},
        // A field of 8 MB that begins with an escape sequence: quoted cut to 40
        // characters, the control character escaped.
        Refusal{"AHugeFieldWithAControlCharacter",
                [](const std::string& f) { return WithField(f, 4, "\x1b[2J" + std::string(8 << 20, 'x')); },
                "for 1996, found \"\\x1B[2Jxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        Refusal{"ARowWithTooFewColumns", [](const std::string& f) { return f + "1996,8\n"; },
                ":15: expected 18 columns as in the header, found 2"},
        Refusal{"AnEmptyFile", [](const std::string&) { return std::string(); },
                "expected a header line with the column names; the file is empty"},
        Refusal{"AMissingFile", [](const std::string&) { return std::string("<missing>"); }, "Cannot read "},
        Refusal{"ADirectory", [](const std::string&) { return std::string("<directory>"); },
                "it is a directory, not a file"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// A write that fails: PICKS96P.DAT read-only, a pick to record: nothing
// of the import is written, not even the spreads and results that came
// before it.
TEST(WeekImport, AFailedWriteWritesNothing) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(dir + "/" + kPicksFile).close();
  ASSERT_EQ(::chmod((dir + "/" + kPicksFile).c_str(), 0444), 0);
  const std::string sched = ReadWholeFile(dir + "/" + kScheduleFile);
  std::ofstream(tmp.path() + "/w.csv") << WeekFile(8);
  WeekImportRequest req;
  req.dataDir = dir;
  req.path = req.fileName = tmp.path() + "/w.csv";
  req.settings.previousGamesUsed = 8;
  req.deleteFile = true;
  WeekImportSummary summary;
  std::string error;
  EXPECT_FALSE(ImportWeekFile(req, &summary, &error));
  EXPECT_NE(error.find("PICKS96P.DAT"), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile(dir + "/" + kScheduleFile), sched);
  EXPECT_EQ(ReadWholeFile(dir + "/" + kPicksFile), "");
  EXPECT_TRUE(std::filesystem::exists(tmp.path() + "/w.csv"));

  // A disk that fails while the import is committed: nothing either.
  ASSERT_EQ(::chmod((dir + "/" + kPicksFile).c_str(), 0644), 0);
  for (int failAt = 1; failAt <= 3; ++failAt) {
    DiskFaults faults;
    faults.failAt = failAt;
    req.faults = &faults;
    EXPECT_FALSE(ImportWeekFile(req, &summary, &error)) << failAt;
    EXPECT_TRUE(faults.fired) << failAt;
    EXPECT_EQ(ReadWholeFile(dir + "/" + kScheduleFile), sched) << failAt;
    EXPECT_EQ(ReadWholeFile(dir + "/" + kPicksFile), "") << failAt;
    EXPECT_TRUE(std::filesystem::exists(tmp.path() + "/w.csv"));
  }
}

// A season without bets or picks yet: the import makes PICKS96P.DAT and
// BETS96P.DAT with its own commit. Cut by a death at each of its disk calls
// in turn, the next opener finds the season wholly as before (neither file
// there, the schedule as it was) or wholly as after.
TEST(WeekImport, ACutImportOnAFreshSeasonLeavesNoFileBehind) {
  TempDir tmp;
  const std::string base = tmp.path() + "/base";
  ImportedSeason(base, 7);
  std::ofstream(tmp.path() + "/w.csv") << WeekFile(8);
  const std::vector<std::string> names = {kScheduleFile, kPicksFile, kBetsFile, kTotalsLinesFile};
  auto snapshot = [&](const std::string& dir) {
    std::map<std::string, std::optional<std::string>> out;
    for (const std::string& n : names)
      out[n] = std::filesystem::exists(dir + "/" + n) ? std::optional<std::string>(ReadWholeFile(dir + "/" + n))
                                                      : std::nullopt;
    return out;
  };
  auto request = [&](const std::string& dir) {
    WeekImportRequest req;
    req.dataDir = dir;
    req.path = req.fileName = tmp.path() + "/w.csv";
    req.settings.previousGamesUsed = 8;
    return req;
  };
  ASSERT_FALSE(std::filesystem::exists(base + "/" + kPicksFile));
  const auto before = snapshot(base);
  const std::string whole = tmp.path() + "/whole";
  std::filesystem::copy(base, whole);
  WeekImportSummary summary;
  std::string error;
  ASSERT_TRUE(ImportWeekFile(request(whole), &summary, &error)) << error;
  const auto after = snapshot(whole);
  ASSERT_TRUE(after.at(kPicksFile).has_value());

  // A death at each change, a failure at each read, a power cut at each change.
  enum class Cut { kDie, kRead, kPower };
  for (const Cut cut : {Cut::kDie, Cut::kRead, Cut::kPower}) {
    SCOPED_TRACE(static_cast<int>(cut));
    int befores = 0, afters = 0;
    for (int failAt = 1;; ++failAt) {
      const std::string dir = tmp.path() + "/cut" + std::to_string(static_cast<int>(cut)) + "-" + std::to_string(failAt);
      std::filesystem::copy(base, dir);
      DiskFaults faults;
      faults.failAt = failAt;
      faults.die = cut != Cut::kRead;
      faults.only = cut == Cut::kRead;
      faults.onlyKind = DiskFaults::Kind::kRead;
      faults.powerCut = cut == Cut::kPower;
      WeekImportRequest req = request(dir);
      req.faults = &faults;
      const bool imported = ImportWeekFile(req, &summary, &error);
      if (faults.powerCut) {
        ASSERT_TRUE(faults.CutPower());
      }
      if (!faults.fired) {  // the import ran out of disk calls to cut
        EXPECT_TRUE(imported) << error;
        EXPECT_EQ(snapshot(dir), after);
        break;
      }
      std::string why;
      ASSERT_NE(ReplayJournal(dir, nullptr, &why), ReplayResult::kFailed) << why;  // the next opener
      const auto now = snapshot(dir);
      if (now == before)
        ++befores;
      else if (now == after)
        ++afters;
      else
        ADD_FAILURE() << "half done when the " << failAt << "th disk call was cut";
      if (cut == Cut::kRead) {
        EXPECT_FALSE(imported) << failAt;
        EXPECT_EQ(now, before) << failAt;
        EXPECT_NE(error.find("Cannot read"), std::string::npos) << failAt << ": " << error;
      }
    }
    EXPECT_GT(befores, 0);
    if (cut != Cut::kRead) {
      EXPECT_GT(afters, 0);
    }
  }
}

// ---- Delete Import File ----

TEST(WeekImport, DeleteImportFileOnDeletesTheFileAfterAnImportThatWroteEverything) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(dir + "/IMPORT.CSV") << WeekFile(8);
  const Shot shot = ImportThroughTheMenu(dir, 8, 8, true);
  EXPECT_TRUE(ShowsText(shot, "IMPORT.CSV deleted (Delete Import File)")) << ScreenText(shot);
  EXPECT_FALSE(std::filesystem::exists(dir + "/IMPORT.CSV"));

  // From the command line, the setting of CONFIG.DAT: on ...
  const std::string file = tmp.path() + "/week9.csv";
  std::ofstream(file) << WeekFile(9);
  std::ofstream(dir + "/CONFIG.DAT", std::ios::binary) << ConfigBytes({3, 100, -1, 8, -1});
  std::string out;
  EXPECT_EQ(RunProgram(kProgram + " update '" + file + "' --data '" + dir + "'", &out), 0) << out;
  EXPECT_NE(out.find("; " + file + " deleted\n"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(file));

  // ... and off.
  std::ofstream(dir + "/CONFIG.DAT", std::ios::binary) << ConfigBytes({3, 100, -1, 8, 0});
  std::ofstream(file) << WeekFile(10);
  EXPECT_EQ(RunProgram(kProgram + " update '" + file + "' --data '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(out.find("deleted"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(WeekImport, DeleteImportFileOffKeepsTheFile) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(dir + "/IMPORT.CSV") << WeekFile(8);
  const Shot shot = ImportThroughTheMenu(dir, 8, 8, false);
  EXPECT_TRUE(ShowsText(shot, "IMPORT.CSV Imported:")) << ScreenText(shot);
  EXPECT_FALSE(ShowsText(shot, "deleted"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/IMPORT.CSV"));
}

// ---- The window ----

TEST(WeekImport, TheWindowAsksForTheFileAndEscDoesNothing) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(dir + "/IMPORT.CSV") << WeekFile(8);
  const std::string sched = ReadWholeFile(dir + "/" + kScheduleFile);
  InWeek r(dir, 8, 8);
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  con.Named("Right").Named("End").Named("Enter").Snap().Named("F1").Snap().Named("Esc").Named("Esc").Snap();
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 3u);
  const Shot& s = r.p.shots[0];
  EXPECT_EQ(s.Text(7, 11, 14), "Import Data...");
  EXPECT_EQ(s.Text(9, 11, 12), "[IMPORT.CSV ");
  EXPECT_EQ(s.cursorRow, 9);
  EXPECT_EQ(s.cursorCol, 22);  // after the name
  EXPECT_TRUE(ShowsText(s, "Enter Imports The File, Esc Closes"));
  EXPECT_EQ(r.p.state.ui.HelpTopic, 150);
  EXPECT_NE(r.p.shots[2].Text(9, 11, 11), "[IMPORT.CSV");
  EXPECT_EQ(ReadWholeFile(dir + "/" + kScheduleFile), sched);
}

TEST(WeekImport, ANameIsEditedAndTakenInTheSeasonDirectoryOrAsAPath) {
  EXPECT_EQ(ImportFilePath("/s", "IMPORT.CSV"), "/s/IMPORT.CSV");
  EXPECT_EQ(ImportFilePath("", "IMPORT.CSV"), "IMPORT.CSV");
  EXPECT_EQ(ImportFilePath("/s", "/tmp/x.csv"), "/tmp/x.csv");
  EXPECT_EQ(ImportFilePath("/s", "sub/x.csv"), "/s/sub/x.csv");
  EXPECT_EQ(WrapText("aaa bbb ccc", 7), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_EQ(WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // Linear in the text: a word of 8 MB is cut into lines at once.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(WrapText("a " + std::string(8 << 20, 'x'), 64).size(), 1u + (8u << 20) / 64);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(dir + "/week8.csv") << WeekFile(8);
  InWeek r(dir, 8, 8);
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  // "IMPORT.CSV" to "week8.csv": ten Backspaces, the new name; Home, Delete
  // and the first letter again; Left, Right and End move.
  con.Named("Right").Named("End").Named("Enter");
  for (int i = 0; i < 10; ++i) con.Named("Backspace");
  con.Type("week8.csv").Named("Home").Named("Delete").Type("w").Named("Right").Named("Left").Named("End");
  con.Snap().Named("Enter").Snap().Type("x");
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 2u);
  EXPECT_EQ(r.p.shots[0].Text(9, 11, 11), "[week8.csv ");
  EXPECT_TRUE(ShowsText(r.p.shots[1], "week8.csv Imported:")) << ScreenText(r.p.shots[1]);
  EXPECT_TRUE(ShowsText(r.p.shots[1], "13 games with results stored"));
}

TEST(WeekImport, UpdateUsageAndTheSeasonLock) {
  std::string out;
  EXPECT_EQ(RunProgram(kProgram + " update", &out), 2);
  EXPECT_NE(out.find("usage: linemaker update FILE [--data DIR]"), std::string::npos) << out;
  EXPECT_EQ(RunProgram(kProgram + " update a.csv --bogus", &out), 2);
  EXPECT_EQ(RunProgram(kProgram + " update a.csv b.csv", &out), 2);
  EXPECT_EQ(RunProgram(kProgram + " update a.csv --data", &out), 2);

  TempDir tmp;
  // A missing season directory in the words every command uses.
  EXPECT_EQ(RunProgram(kProgram + " update a.csv --data '" + tmp.path() + "/nope'", &out), 2);
  EXPECT_EQ(out, "linemaker update: no such season directory: " + tmp.path() + "/nope\n");

  const std::string dir = tmp.path() + "/season";
  ImportedSeason(dir, 7);
  std::ofstream(tmp.path() + "/w.csv") << WeekFile(8);
  const std::string sched = ReadWholeFile(dir + "/" + kScheduleFile);
  {
    InWeek r(dir, 8, 8);  // the program holds the season
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(RunProgram(kProgram + " update '" + tmp.path() + "/w.csv' --data '" + dir + "'", &out), 1);
    EXPECT_NE(out.find("in use"), std::string::npos) << out;
  }
  EXPECT_EQ(ReadWholeFile(dir + "/" + kScheduleFile), sched);
}

// ---- The card's CSV as the week's lines file ----

// Every file of the season directory by name.
std::map<std::string, std::string> SeasonBytes(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    files[e.path().filename().string()] = ReadWholeFile(e.path().string());
  return files;
}

// The card's CSV of week, as `card --csv` writes it.
std::vector<std::vector<std::string>> CardCsvOf(const std::string& dir, int week, const std::string& csv) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCard({"--data", dir, "--week", std::to_string(week), "--csv", csv}, out, err, 961006), 0) << err.str();
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(ReadWholeFile(csv));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(Split(line));
  }
  return rows;
}

std::string CsvText(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) text += (k ? "," : "") + row[k];
    text += "\r\n";
  }
  return text;
}

size_t ColumnOf(const std::vector<std::string>& header, const char* name) {
  return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

// The card before the week: a row a game with its line and results empty;
// two lines filled in and the file given to `update` stores them, and the
// card then shows them (the other games still without a line).
TEST(WeekImport, TheCardsCsvFilledInIsTheWeeksLinesFile) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season", csv = tmp.path() + "/card.csv";
  ImportedSeason(dir, 7);
  std::vector<std::vector<std::string>> rows = CardCsvOf(dir, 8, csv);
  ASSERT_GE(rows.size(), 4u);
  const std::vector<std::string>& head = rows[0];
  const size_t spread = ColumnOf(head, "home_spread"), total = ColumnOf(head, "total_line");
  const size_t points = ColumnOf(head, "visitor_points"), turnovers = ColumnOf(head, "home_turnovers");
  ASSERT_LT(turnovers, head.size());
  EXPECT_EQ(ColumnOf(head, "season"), head.size());  // no season or date: the season's own
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][spread], "") << i;
    EXPECT_EQ(rows[i][total], "") << i;
    for (size_t c = points; c <= turnovers; ++c) EXPECT_EQ(rows[i][c], "") << i << " " << head[c];
  }
  rows[1][spread] = "-3.5", rows[1][total] = "41.5";
  rows[2][spread] = "7", rows[2][total] = "44";
  std::ofstream(csv, std::ios::trunc) << CsvText(rows);
  std::string out;
  ASSERT_EQ(RunProgram(kProgram + " update '" + csv + "' --data '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(out.rfind(csv + " imported: 0 games with results stored, 2 lines stored, ", 0), 0u) << out;

  const std::vector<std::vector<std::string>> again = CardCsvOf(dir, 8, tmp.path() + "/again.csv");
  ASSERT_EQ(again.size(), rows.size());
  EXPECT_EQ(again[1][spread], "-3.5");
  EXPECT_EQ(again[1][total], "41.5");
  EXPECT_EQ(again[2][spread], "7");
  EXPECT_EQ(again[2][total], "44");
  for (size_t i = 3; i < again.size(); ++i) EXPECT_EQ(again[i][spread], "") << i;
  EXPECT_NE(again[1][ColumnOf(head, "side_play")], "");  // rated at the new line

  // Teams by code and by number too, and columns the import does not use.
  std::ofstream(tmp.path() + "/codes.csv") << "note,week,home,visitor,home_spread\nx,8," << rows[3][2] << ","
                                           << rows[3][1] << ",-2\n";
  ASSERT_EQ(RunProgram(kProgram + " update '" + tmp.path() + "/codes.csv' --data '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(CardCsvOf(dir, 8, tmp.path() + "/third.csv")[3][spread], "-2");
}

// A card's CSV edited into nonsense, or its header alone: refused with the
// place of the fault, and every file as it was.
TEST(WeekImport, ACardCsvEditedIntoNonsenseIsRefused) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season", csv = tmp.path() + "/card.csv";
  ImportedSeason(dir, 7);
  const std::vector<std::vector<std::string>> card = CardCsvOf(dir, 8, csv);
  ASSERT_GE(card.size(), 4u);
  const std::vector<std::string>& head = card[0];
  const size_t spread = ColumnOf(head, "home_spread"), total = ColumnOf(head, "total_line");
  const std::string spreadCol = std::to_string(spread + 1), totalCol = std::to_string(total + 1);
  struct Case {
    const char* name;
    std::function<void(std::vector<std::vector<std::string>>&)> edit;
    std::string message;
  };
  const Case cases[] = {
      {"a spread of 300", [&](auto& r) { r[1][spread] = "300"; },
       "card.csv:2: column " + spreadCol + " (home_spread): expected a spread in points"},
      {"a total of -5", [&](auto& r) { r[2][total] = "-5"; },
       "card.csv:3: column " + totalCol + " (total_line): expected a line in points"},
      {"a team not in the week", [&](auto& r) { r[1][2] = r[2][2]; },
       "card.csv:2: column 3 (home): expected a game of the schedule: week 8 of SCHED96P.DAT has "},
      {"a team of no season", [&](auto& r) { r[1][1] = "Nowhere"; },
       "card.csv:2: column 2 (visitor): expected a team of the season"},
      {"the same game twice", [&](auto& r) { r.push_back(r[1]); },
       "card.csv:" + std::to_string(card.size() + 1) + ": column 3 (home): expected each game once (line 2 has"},
      {"the header alone", [&](auto& r) { r.resize(1); }, "no games in " + csv},
  };
  const std::map<std::string, std::string> before = SeasonBytes(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> rows = card;
    rows[1][spread] = "-3", rows[1][total] = "40";  // one good line before the fault: not stored either
    c.edit(rows);
    std::ofstream(csv, std::ios::trunc) << CsvText(rows);
    std::string out;
    EXPECT_EQ(RunProgram(kProgram + " update '" + csv + "' --data '" + dir + "'", &out), 1) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(SeasonBytes(dir), before);
  }
}

}  // namespace
}  // namespace lm::test

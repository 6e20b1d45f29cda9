// The commands on seasons of today's shape, from the sample data's 2002-2023
// files: 2023 through week 8 rated in week 9 as the backtest rates it (`rate`
// and `card`, then the week's lines and results imported and the plays
// compared); 2022, whose cancelled game leaves two teams 16 games in 17
// slots; a season from a schedule-only file, a week entered into it; the
// import's refusals; a directory of two seasons; teams named by number,
// code, name and the beginning of a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/backtest_command.h"
#include "cli/card_command.h"
#include "cli/rate_command.h"
#include "records/season_files.h"
#include "records/season_shape.h"
#include "support/recent_seasons.h"
#include "support/run_command.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::HasRecentData;
using test::ImportRecentSeason;
using test::kRecentGamesCsv;
using test::kRecentTeamsCsv;
using test::RecentRows;
using test::RunLinemaker;
using test::TempDir;

// A fixed value handed to the commands as their last argument, so a run does not depend on the day
// it is made. The 2022 and 2020 seasons below are rated with it too; the 1996 season gets its own
// in the naming test.
constexpr int32_t kToday2023 = 231101;

// The header row stays in as element 0. Callers must step over it: BacktestRows starts at row 1,
// the card check expects one row more than there are games, and the franchise test skips the row
// whose first cell is "season".
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    // getline splits at '\n' alone, so with CRLF line ends the last column would keep a '\r' and
    // compare unequal to the same value from elsewhere.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(test::SplitCsvLine(line));
  }
  return rows;
}

// name=value fields of a `rate` line.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> f;
  std::istringstream in(line);
  // Splits at blanks, then at the first '=': "week=9" gives f["week"] = "9". A word without '=' is
  // stored under itself as its own value, because npos + 1 wraps to 0 and the second substr takes
  // the whole word.
  for (std::string w; in >> w;) f[w.substr(0, w.find('='))] = w.substr(w.find('=') + 1);
  return f;
}

// `rate` writes the blanks of a name as underscores to keep each field one word ("N.Y._Jets"). The
// backtest's rows have the blanks, so names are turned back before the two are matched.
std::string Spaced(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// `rate --all` of a week: each game's fields by "visitor at home".
std::map<std::string, std::map<std::string, std::string>> RateAll(const std::string& dir, int week) {
  std::ostringstream out, err;
  // Eleven games as in BacktestRows, and nothing topped up from last season; with other options
  // the two ratings could not be compared. EXPECT is used because ASSERT returns without a value
  // and so compiles only in void functions.
  EXPECT_EQ(RunRate({"--data", dir, "--all", "--week", std::to_string(week), "--games", "11", "--last-year", "off"},
                    out, err, kToday2023),
            0)
      << err.str();
  std::map<std::string, std::map<std::string, std::string>> games;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    auto f = Fields(line);
    // The key has the same form ExpectRateAgreesWithBacktest builds from a backtest row. Two lines
    // for one game would fall into one entry and show up as a wrong count.
    games[Spaced(f["visitorName"]) + " at " + Spaced(f["homeName"])] = f;
  }
  return games;
}

// The backtest's rows of one week of a season (11 games used), by column
// name: the backtest of a file whose latest seasons are that one and the
// year before.
std::vector<std::map<std::string, std::string>> BacktestRows(int season, int week) {
  TempDir tmp;
  // The predicate gets each row's season and week. The season before is kept as well, but the rows
  // that come out are expected to be of the later season alone: callers compare their number with
  // one week's games.
  tmp.Write("seasons.csv", RecentRows([season](int s, int) { return s == season || s == season - 1; }));
  std::ostringstream out, err;
  EXPECT_EQ(RunBacktestCommand({tmp.File("seasons.csv"), "--teams", kRecentTeamsCsv, "--weeks",
                                std::to_string(week) + "-" + std::to_string(week), "--games", "11", "--csv",
                                tmp.File("games.csv")},
                               out, err),
            0)
      << err.str();
  const auto rows = CsvRows(tmp.Read("games.csv"));
  std::vector<std::map<std::string, std::string>> games;
  for (size_t i = 1; i < rows.size(); ++i) {
    std::map<std::string, std::string> g;
    // Keyed by header name, so the order of the backtest's columns does not matter. A row shorter
    // than the header leaves its last columns out, and a later at() on one of them throws instead
    // of comparing an empty value.
    for (size_t c = 0; c < rows[0].size() && c < rows[i].size(); ++c) g[rows[0][c]] = rows[i][c];
    games.push_back(g);
  }
  return games;
}

// `rate --all` in the week agrees with the backtest's rows game by game.
void ExpectRateAgreesWithBacktest(const std::string& dir, int season, int week, size_t games) {
  const auto rated = RateAll(dir, week);
  const auto rows = BacktestRows(season, week);
  EXPECT_EQ(rows.size(), games);
  EXPECT_EQ(rated.size(), rows.size());
  for (const auto& row : rows) {
    const std::string game = row.at("visitor") + " at " + row.at("home");
    SCOPED_TRACE(game);
    // Must end the function on failure: the at() that follows would throw for a game that was not
    // rated.
    ASSERT_EQ(rated.count(game), 1u);
    const auto& r = rated.at(game);
    for (const char* field : {"homePtsYd", "visitorPtsYd", "homeSumAvg", "visitorSumAvg", "projectedTotal"})
      EXPECT_EQ(r.at(field), row.at(field)) << field;
    EXPECT_EQ(row.at("games_used"), "11");
  }
}

// Returns the full path, so a file can be written and named in a command in one step.
std::string WriteFile(const TempDir& tmp, const std::string& name, const std::string& text) {
  tmp.Write(name, text);
  return tmp.File(name);
}

TEST(RecentSeason, Week9Of2023RatedAsTheBacktestRatesIt) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  // Season 0 gives the 2023 season here, with results through week 8, so week 9 is still to be
  // played.
  ASSERT_TRUE(ImportRecentSeason(dir, 0, 8));
  ExpectRateAgreesWithBacktest(dir, 2023, 9, 14);

  // The card of the week: its margins and projections are the backtest's;
  // with week 9's closing lines and results imported, its plays, edges and
  // results too.
  const auto rows = BacktestRows(2023, 9);
  // The order matters: the second pass stores week 9 into the same directory, so the pass without
  // lines must come first. The margins and projections are compared in both passes, which also
  // shows that the week's own results do not change its ratings.
  for (const bool withLines : {false, true}) {
    SCOPED_TRACE(withLines ? "with the week's lines and results" : "before the week");
    if (withLines) {
      const std::string week = WriteFile(tmp, "week9.csv", RecentRows([](int s, int w) { return s == 2023 && w == 9; }));
      std::string out;
      ASSERT_EQ(RunLinemaker("update '" + week + "' --data '" + dir + "'", &out), 0) << out;
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunCard({"--data", dir, "--week", "9", "--csv", tmp.File("card.csv")}, out, err, kToday2023), 0)
        << err.str();
    const auto card = CsvRows(tmp.Read("card.csv"));
    // One row more than the games, for the header.
    ASSERT_EQ(card.size(), rows.size() + 1);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.at("visitor") + " at " + row.at("home"));
      // Columns are taken by position: 1 visitor, 2 home, 3 spread, 4 and 5 the two margins, 6 and
      // 7 side play and edge, 8 total line, 9 projected total, 10 and 11 totals play and edge, 12
      // and 13 the results. The size test makes every index up to 13 valid.
      auto c = std::find_if(card.begin(), card.end(), [&](const std::vector<std::string>& r) {
        return r.size() >= 14 && r[1] == row.at("visitor") && r[2] == row.at("home");
      });
      ASSERT_NE(c, card.end());
      const std::vector<std::string>& f = *c;
      // The card gives a margin, home minus visitor, where the backtest gives both scores: 33 and
      // 20 would be "13", and a visitor rated higher gives a negative number.
      EXPECT_EQ(f[4], std::to_string(std::stoi(row.at("homePtsYd")) - std::stoi(row.at("visitorPtsYd"))));
      EXPECT_EQ(f[5], std::to_string(std::stoi(row.at("homeSumAvg")) - std::stoi(row.at("visitorSumAvg"))));
      EXPECT_EQ(f[9], row.at("projectedTotal"));
      if (!withLines) {
        // The joined text is empty only if both the spread and the total line are.
        EXPECT_EQ(f[3] + f[8], "");  // no line yet
        EXPECT_EQ(f[6], "none");
        // The backtest's rows already carry the closing lines and results, so the columns below
        // can agree only in the second pass.
        continue;
      }
      EXPECT_EQ(f[3], row.at("home_spread"));
      EXPECT_EQ(f[8], row.at("total_line"));
      EXPECT_EQ(f[6], row.at("side_play"));
      EXPECT_EQ(f[7], row.at("side_edge"));
      EXPECT_EQ(f[10], row.at("totals_play"));
      EXPECT_EQ(f[11], row.at("totals_edge"));
      EXPECT_EQ(f[12], row.at("side_result"));
      EXPECT_EQ(f[13], row.at("totals_result"));
    }
  }
}

// 2022: Buffalo at Cincinnati in week 17 was never played, so both teams
// have 16 games in their 17 slots.
TEST(RecentSeason, The2022SeasonKeepsTwoTeamsOneGameShort) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportRecentSeason(dir, 2022, 18));
  std::string out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(out, dir + ": the season files are sound\n");

  SeasonShape shape;
  std::string error;
  // Reads the season's shape from the directory itself; the file names and slot counts used below
  // come from it.
  ASSERT_TRUE(LocateSeason(dir, &shape, &error)) << error;
  EXPECT_EQ(shape.slots, 17);
  EXPECT_EQ(shape.regularWeeks, 18);
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(dir, shape.ScheduleFile(), false)) << sched.error();
  // Team numbers belong to a season, so the codes are looked up for 2022.
  const auto numbers = test::RecentTeamNumbers(2022);
  const int buf = numbers.at("BUF"), cin = numbers.at("CIN");
  for (int t = 1; t <= shape.teams; ++t) {
    SCOPED_TRACE(t);
    const TeamBlock slots = ReadTeamSlots(sched, shape, t);
    // Counts the 17 slots this season uses and no further; a slot whose week is 0 holds no game.
    const int games = static_cast<int>(std::count_if(slots.begin(), slots.begin() + 17,
                                                     [](const GameRecord& g) { return g.week != 0; }));
    EXPECT_EQ(games, t == buf || t == cin ? 16 : 17);
    // A negative slot means no game in that week. The comparison runs both ways: the two teams
    // must lack a week 17 game, and each of the other 30 must have one.
    EXPECT_EQ(FindGameSlot(slots, 17) < 0, t == buf || t == cin);
  }
  // Rated on the way: week 17 without the game, week 18 with both teams' 15 and 16 games.
  const auto week17 = RateAll(dir, 17);
  // 30 teams playing make 15 games. The cancelled game is looked for under both orders of the
  // names, so it cannot hide behind a swapped home team.
  EXPECT_EQ(week17.size(), 15u);
  EXPECT_EQ(week17.count("Buffalo at Cincinnati") + week17.count("Cincinnati at Buffalo"), 0u);
  std::ostringstream rate, err;
  ASSERT_EQ(RunRate({"--data", dir, "--week", "18", "BUF", "CIN"}, rate, err, kToday2023), 0) << err.str();
  // Both teams have more than 11 games behind them by week 18, so the missing one does not lower
  // the number used.
  EXPECT_NE(rate.str().find(" homeGames=11 visitorGames=11 "), std::string::npos) << rate.str();

  // Rated in week 18 on a season known through week 17, as the backtest rates it.
  TempDir before;
  // A second directory, because the first already holds week 18's results.
  ASSERT_TRUE(ImportRecentSeason(before.path() + "/season", 2022, 17));
  ExpectRateAgreesWithBacktest(before.path() + "/season", 2022, 18, 16);
}

TEST(RecentSeason, AScheduleOnlyFileStartsTheSeasonAtWeekOne) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  auto regular2023 = [](int s, int w) { return s == 2023 && w <= 18; };
  // The columns all stay and only their values are emptied, leaving the season, week, date, teams
  // and neutral-site mark. Weeks after 18 are dropped, so the file holds the regular season alone.
  const std::string schedule = WriteFile(tmp, "schedule.csv", RecentRows(regular2023, [](auto& row) {
                                           for (auto& [column, value] : row)
                                             if (column != "season" && column != "week" && column != "date" &&
                                                 column != "visitor" && column != "home" && column != "neutral_site")
                                               value.clear();
                                         }));
  const std::string dir = tmp.path() + "/season";
  std::string out;
  ASSERT_EQ(RunLinemaker("import '" + schedule + "' --teams '" + kRecentTeamsCsv + "' --into '" + dir + "'", &out), 0)
      << out;
  EXPECT_NE(out.find("2023 season: 32 teams in 8 divisions, 17 games a team in 18 weeks, 6 wild-card games"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("so last season has no games"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir + "'", &out), 0) << out;
  // Ready from week 1: the week's games without lines, rated without any games.
  const auto week1 = RateAll(dir, 1);
  // All 32 teams play in week 1, which makes 16 games.
  EXPECT_EQ(week1.size(), 16u);
  // With neither earlier weeks nor last season to draw on, each line must say ratings=none. The
  // count() keeps a line without that field a plain failure instead of an exception from at().
  for (const auto& [game, f] : week1) EXPECT_EQ(f.count("ratings") ? f.at("ratings") : "", "none") << game;

  // Week 1 entered (update of its real rows): the files are those of the
  // real season imported with results through week 1.
  const std::string week = WriteFile(tmp, "week1.csv", RecentRows([](int s, int w) { return s == 2023 && w == 1; }));
  ASSERT_EQ(RunLinemaker("update '" + week + "' --data '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(out.rfind(week + " imported: 16 games with results stored, 16 lines stored, ", 0), 0u) << out;
  // Made from the same weeks as the schedule-only file, again without the season before, so that
  // last season's file can be equal as well.
  const std::string real = WriteFile(tmp, "real.csv", RecentRows(regular2023));
  const std::string want = tmp.path() + "/want";
  ASSERT_EQ(RunLinemaker("import '" + real + "' --teams '" + kRecentTeamsCsv + "' --into '" + want +
                             "' --results-through 1",
                         &out),
            0)
      << out;
  // Compared inside EXPECT_TRUE so that a difference prints the file's name and not two binary
  // files.
  for (const char* name : {"SCHED23P.DAT", "LINES23P.DAT", "STATS22P.DAT", "TEAMS23P.DAT"})
    EXPECT_TRUE(tmp.Read(std::string("season/") + name) == tmp.Read(std::string("want/") + name)) << name;
  EXPECT_EQ(RunLinemaker("check --data '" + dir + "'", &out), 0) << out;
  const auto week2 = RateAll(dir, 2);
  EXPECT_EQ(week2.size(), 16u);
  // The two counts are joined as text: one game for each team gives "1" + "1" = "11", not eleven
  // games.
  for (const auto& [game, f] : week2) EXPECT_EQ(f.at("homeGames") + f.at("visitorGames"), "11") << game;
}

// Last season's games are joined to this season's teams by franchise: the
// teams that moved carry their old city's games under their new number
// (Oakland, number 25 in 2019, is Las Vegas, number 19 in 2020).
TEST(RecentSeason, LastSeasonIsJoinedByFranchise) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  struct Case {
    int season;
    std::string before, now;  // the code that changed
  };
  // In 2003 no code differs from the year before, so its empty strings stand for no change and
  // every code is looked up as it is.
  const Case cases[] = {{2020, "OAK", "LV"}, {2017, "SD", "LAC"}, {2016, "STL", "LA"}, {2003, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    TempDir tmp;
    const std::string dir = tmp.path() + "/season";
    ASSERT_TRUE(ImportRecentSeason(dir, c.season, 0));
    SeasonShape shape;
    std::string error;
    ASSERT_TRUE(LocateSeason(dir, &shape, &error)) << error;
    EXPECT_TRUE(shape.lastSeasonHasGames);
    SeasonFile last;
    ASSERT_TRUE(last.Open(dir, shape.LastSeasonFile(), false)) << last.error();
    const auto numbers = test::RecentTeamNumbers(c.season);
    // Turns a code from last season's rows into this season's number: for 2020, "OAK" is looked up
    // as "LV", and any other code under its own name.
    auto number = [&](const std::string& code) { return numbers.at(code == c.before ? c.now : code); };
    if (!c.before.empty()) {
      // The old code must be gone from this season's numbers, or the case would not test a move at
      // all.
      EXPECT_EQ(numbers.count(c.before), 0u);
    }
    int games = 0;
    // The seasons before these four had 17 regular weeks; later weeks are playoffs and are left
    // out.
    for (const auto& row : CsvRows(RecentRows([&](int s, int w) { return s == c.season - 1 && w <= 17; }))) {
      if (row[0] == "season") continue;
      // Columns counted from 0: 1 week, 3 visitor, 4 home, 5 visitor's points, 9 home points.
      const int visitor = number(row[3]), home = number(row[4]), week = std::stoi(row[1]);
      // A game is stored once in each team's block, so both copies are checked.
      for (const int team : {visitor, home}) {
        const TeamBlock block = ReadTeamSlots(last, shape, team, true);
        const int slot = FindGameSlot(block, week);
        // Stops before a negative slot is cast to size_t and used as an index.
        ASSERT_GE(slot, 0) << row[3] << " at " << row[4] << ", week " << week;
        const GameRecord& g = block[static_cast<size_t>(slot)];
        EXPECT_EQ(g.visitor, visitor);
        EXPECT_EQ(g.home, home);
        EXPECT_EQ(g.visitorPoints, std::stoi(row[5]));
        EXPECT_EQ(g.homePoints, std::stoi(row[9]));
      }
      ++games;
    }
    // 32 teams with 16 games each, two teams to a game: 32 x 16 / 2 = 256. This also guards
    // against a filter that lets no rows through, when nothing above would have been checked.
    EXPECT_EQ(games, 256);
  }
}

TEST(RecentSeason, ImportRefusesBadInputOnOneLineAndWritesNothing) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  const std::string season = RecentRows([](int s, int) { return s == 2023; });  // 285 games, lines 2..286
  const std::string teams = test::ReadWholeFile(kRecentTeamsCsv);
  // Changes the first occurrence only. If the text sought is no longer in the sample data, the
  // EXPECT reports it, as the case would otherwise run on undamaged input.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string games, teams;
    std::string message;  // after "linemaker import: "
  };
  const Case cases[] = {
      {"a team of the season missing from the teams file", season,
       replaced(teams, "2023,16,KC,Kansas City", "2023,16,KCX,Kansas City"),
       "games.csv:2: column 5 (home): expected a team of 2023 in the teams file: a number 1..32 or a code such as "
       "ARI, found \"KC\""},
      {"a season's team without a row", season, replaced(teams, "2023,16,KC,Kansas City,4,American West,KC\n", ""),
       "teams.csv: expected a row for every team 1..32 of 2023; team 16 is missing"},
      {"a team playing twice in a week", replaced(season, "2023,1,2023-09-10,CAR,ATL,", "2023,1,2023-09-10,CAR,KC,"),
       teams, "games.csv:3: column 2 (week): team 16 has a second game in week 1 in the 2023 season"},
      // Kansas City and Miami both have their bye in week 10.
      {"more games than the season's 17 slots", season + "2023,10,2023-11-12,KC,MIA,,,,,,,,,,,0\n", teams,
       "games.csv:287: column 2 (week): team 16 has more than 17 games in the 2023 season"},
      {"a week after the season", season + "2023,23,2024-02-18,KC,SF,,,,,,,,,,,1\n", teams,
       "games.csv:287: column 2 (week): expected a whole number from 1 to 22, found \"23\""},
      {"week 0", season + "2023,0,2023-09-03,KC,SF,,,,,,,,,,,0\n", teams,
       "games.csv:287: column 2 (week): expected a whole number from 1 to 22, found \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tmp.Write("games.csv", c.games);
    tmp.Write("teams.csv", c.teams);
    std::string out;
    EXPECT_EQ(RunLinemaker("import '" + tmp.File("games.csv") + "' --teams '" + tmp.File("teams.csv") + "' --into '" +
                               tmp.File("season") + "'",
                           &out),
              1);
    // Compares the whole output, so a second line or a further message fails too.
    EXPECT_EQ(out, "linemaker import: " + tmp.path() + "/" + c.message + "; nothing was written\n");
    // The directory is shared by the cases and must not exist after any of them; one left behind
    // would make the later cases fail as well.
    EXPECT_FALSE(std::filesystem::exists(tmp.File("season")));
  }
}

TEST(RecentSeason, ADirectoryOfTwoSeasonsIsRefusedByEveryCommand) {
  if (!HasRecentData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportRecentSeason(dir, 0, 8));
  // An empty file is enough: the name alone shows a second season.
  tmp.Write("season/BETS96P.DAT", "");
  // The names are expected in alphabetical order, whatever order the directory yields them in.
  const std::string files = "BETS96P.DAT, LINES23P.DAT, SCHED23P.DAT, STATS22P.DAT, TEAMS23P.DAT";
  const std::string refusal = dir + " holds the files of more than one season (" + files + "); keep one season a directory\n";
  const std::string before = tmp.Read("season/SCHED23P.DAT");
  for (const char* command : {"rate --all", "rate KC DEN", "card", "check", "bets"}) {
    SCOPED_TRACE(command);
    std::string out;
    EXPECT_EQ(RunLinemaker(std::string(command) + " --data '" + dir + "'", &out), 1) << out;
    // Looks for the refusal inside the output, since a command may put its own name in front; the
    // line count below keeps the rest short.
    EXPECT_NE(out.find(refusal), std::string::npos) << out;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 2) << out;
  }
  EXPECT_EQ(tmp.Read("season/SCHED23P.DAT"), before);
  // Nor is another year's season imported over it.
  std::string out;
  // --force does not lift this refusal.
  EXPECT_EQ(RunLinemaker("import '" + test::kGamesCsv + "' --teams '" + test::kTeamsCsv + "' --into '" + dir + "' --force",
                         &out),
            1);
  EXPECT_NE(out.find("holds the files of another season"), std::string::npos) << out;
}

// Teams named on rate's command line: by number, code, stored name (any
// case) or the beginning of one; the same game each way.
TEST(RecentSeason, RateNamesTeamsByNumberCodeNameAndPrefix) {
  if (!HasRecentData() || !test::HasRealData()) GTEST_SKIP() << "no sample data";
  TempDir tmp;
  ASSERT_TRUE(ImportRecentSeason(tmp.path() + "/s2023", 0, 8));
  ASSERT_TRUE(test::ImportSampleSeason(tmp.path() + "/s1996", 8));
  struct Case {
    const char* season;
    int32_t today;
    std::vector<std::vector<std::string>> ways;  // each names the same home team and visitor
    std::string names;
  };
  // In each case the first name is the home team and the second the visitor. A prefix has to reach
  // far enough to fit one team: "N.Y. G" leaves out the Jets, where "N.Y." would fit both New York
  // teams.
  const Case cases[] = {
      {"s2023", kToday2023,
       {{"KC", "DEN"}, {"16", "10"}, {"kc", "den"}, {"Kansas City", "Denver"}, {"kansas city  ", "DENVER"},
        {"Kan", "Den"}},
       "visitorName=Denver homeName=Kansas_City"},
      {"s1996", 961006,
       {{"GB", "NYG"}, {"11", "18"}, {"Green Bay", "N.Y. Giants"}, {"green", "N.Y. G"}},
       "visitorName=N.Y._Giants homeName=Green_Bay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    std::string first;
    for (const auto& way : c.ways) {
      SCOPED_TRACE(way[0] + " " + way[1]);
      std::ostringstream out, err;
      ASSERT_EQ(RunRate({"--data", tmp.path() + "/" + c.season, "--week", "9", way[0], way[1]}, out, err, c.today), 0)
          << err.str();
      // Checked for every way, not just the first: agreement alone would also hold if all of them
      // named the same wrong game.
      EXPECT_NE(out.str().find(c.names), std::string::npos) << out.str();
      if (first.empty()) first = out.str();
      EXPECT_EQ(out.str(), first);
    }
  }
  struct Refusal {
    const char* season;
    std::string team, why;
  };
  // An ambiguous beginning lists every team it fits, with numbers. The limits follow the season in
  // the directory, 32 teams in 2023 and 30 in 1996, and so do the codes: "LV" names no team of
  // 1996.
  const Refusal refusals[] = {
      {"s2023", "N", "team 'N' is ambiguous: it could be N.Y. Giants (22), N.Y. Jets (23), New England (24) or "
                     "New Orleans (25)"},
      {"s2023", "New", "team 'New' is ambiguous: it could be New England (24) or New Orleans (25)"},
      {"s2023", "33", "team '33' is not a team number from 1 to 32"},
      {"s2023", "XYZ", "team 'XYZ' is neither a team number 1..32, a team's code nor the beginning of a team's name"},
      {"s1996", "31", "team '31' is not a team number from 1 to 30"},
      {"s1996", "LV", "team 'LV' is neither a team number 1..30, a team's code nor the beginning of a team's name"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.team);
    std::ostringstream out, err;
    // A team that cannot be told is an error in the command line and exits with 2, unlike the 1
    // given for season files that cannot be used.
    EXPECT_EQ(RunRate({"--data", tmp.path() + "/" + r.season, "--week", "9", r.team, "DEN"}, out, err, kToday2023), 2);
    // Only the first line is compared; what may follow it is left open.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "linemaker rate: " + r.why);
  }
}

}  // namespace
}  // namespace lm

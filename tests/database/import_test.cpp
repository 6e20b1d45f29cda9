// The import of the sample seasons: its refusal of faulty input, and its
// all-or-nothing writes.
#include "database/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::HasRealData;
using test::kGamesCsv;
using test::kTeamsCsv;
using test::TempDir;

std::string ReadFile(const std::string& path) { return test::ReadWholeFile(path); }

// Only the games path is wrong here. The absent output directory shows that a failed read ends the
// import before anything is created.
TEST(Import, MissingInputFile) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(ImportSeason(dir.File("none.csv"), kTeamsCsv, dir.path() + "/out", 0, false, &error));
  EXPECT_NE(error.find("none.csv"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/out"));
}

// Malformed rows, each put into otherwise real input: one message with the
// file, line and column, and nothing built.
class ImportFaults : public testing::Test {
 protected:
  // GTEST_SKIP in SetUp returns at once and keeps the test body from running, so every test in the
  // fixture may take both texts as read from the real files.
  void SetUp() override {
    if (!HasRealData()) GTEST_SKIP() << "no real season data beside the checkout";
    games_ = ReadFile(kGamesCsv);
    teams_ = ReadFile(kTeamsCsv);
  }
  // Passes the texts straight from memory, so no test that uses it touches the disk. The two names
  // given here are the ones the messages start with. The check is EXPECT_FALSE because a fatal
  // ASSERT cannot be used in a function that returns a value.
  std::string Build(const std::string& games, const std::string& teams) {
    ImportInput in{"games.csv", games, "teams.csv", teams, 17};
    std::vector<OutputFile> files;
    std::string error;
    EXPECT_FALSE(BuildImportedSeason(in, &files, &error)) << "accepted faulty input";
    return error;
  }
  // The games file with its line n (from 1) replaced.
  std::string WithLine(const std::string& text, int n, const std::string& line) {
    // An empty replacement leaves a blank line and does not remove one, so the rows after it keep
    // their line numbers. An n past the end changes nothing, and the result ends in a newline even
    // if the text did not.
    std::istringstream in(text);
    std::string out, l;
    for (int i = 1; std::getline(in, l); ++i) out += (i == n ? line : l) + "\n";
    return out;
  }
  std::string games_, teams_;
};

TEST_F(ImportFaults, RealInputBuilds) {
  ImportInput in{"games.csv", games_, "teams.csv", teams_, 17};
  std::vector<OutputFile> files;
  std::string error;
  ASSERT_TRUE(BuildImportedSeason(in, &files, &error)) << error;
  EXPECT_EQ(files.size(), 7u);
}

TEST_F(ImportFaults, MalformedGameRows) {
  struct Case {
    std::string row;
    std::string message;
  };
  // Each row is the same real game, Arizona at Washington, with one thing spoiled, so only that
  // check can answer. The week is checked twice: "x" fails as a number from 1 to 22, while 22
  // passes that and then fails against the 21 weeks of 1995. The row with 16 columns simply lacks
  // its last two fields.
  const Case cases[] = {
      {"1995,x,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 2 (week): expected a whole number from 1 to 22, found \"x\""},
      {"1995,22,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 2 (week): expected a week 1..21 of the 1995 season, found \"22\""},
      {"1995,1,1995-02-30,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 3 (date): expected a real date"},
      {"1995,1,09/03/1995,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 3 (date): expected a date YYYY-MM-DD"},
      {"1995,1,1995-09-03,31,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 4 (visitor): expected a team of 1995 in the teams file: a number 1..30, found \"31\""},
      {"1995,1,1995-09-03,30,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 6 (home): expected a home team other than the visitor"},
      {"1995,1,1995-09-03,1,Arizona,30,Washington,7,1090,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 9 (visitor_rush_yards): expected a whole number from -99 to 999"},
      {"1995,1,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3.25,34.5,0",
       "games.csv:2: column 16 (home_spread): expected a spread in points"},
      {"1995,1,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,--3,34.5,0",
       "games.csv:2: column 16 (home_spread): expected a spread in points"},
      {"1995,1,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3",
       "games.csv:2: expected 18 columns as in the header, found 16"},
      {"1995,1,1995-09-03,1,\"Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0",
       "games.csv:2: column 5 (quoted field): expected a closing quote"},
  };
  for (const Case& c : cases) {
    const std::string error = Build(WithLine(games_, 2, c.row), teams_);
    // Only the start of the message is compared, so an expected text may stop before the wording
    // that follows it. An error shorter than the expected text, such as an empty one, still fails.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << "row: " << c.row << "\ngot: " << error;
  }
  // A quoted field, and one with a comma in a column the import does not read, are fine.
  std::string teamsWithNotes = WithLine(teams_, 1, "number,name,division,division_name,name_1995,notes");
  // The header above has gained a sixth column, notes. This row fills it with a quoted text whose
  // comma must not count as a further column.
  teamsWithNotes = WithLine(teamsWithNotes, 2, "1,Arizona,4,National East,Arizona,\"Cardinals, of Phoenix\"");
  for (int line = 3; line <= 31; ++line) {
    std::istringstream rows(teamsWithNotes);
    std::string l;
    // Reads from the top until l holds the wanted line; the earlier ones are overwritten on the
    // way.
    for (int i = 1; i <= line; ++i) std::getline(rows, l);
    teamsWithNotes = WithLine(teamsWithNotes, line, l + ",");
  }
  ImportInput in{"games.csv",
                 WithLine(games_, 2, "1995,1,1995-09-03,1,\"Arizona\",30,Washington,7,109,88,4,27,259,197,2,3,34.5,0"),
                 "teams.csv", teamsWithNotes, 0};
  std::vector<OutputFile> files;
  std::string error;
  EXPECT_TRUE(BuildImportedSeason(in, &files, &error)) << error;
}

TEST_F(ImportFaults, SeasonsThatCannotBeStored) {
  // Line 2 is Arizona (1) at Washington (30) in week 1 of 1995; moved to
  // week 2 it gives both teams a second game there, reported at the first
  // later row of week 2 with one of them.
  const std::string twice =
      Build(WithLine(games_, 2, "1995,2,1995-09-10,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0"), teams_);
  // The expected line and team are looked up in the real data and not written down, so the test
  // holds whatever the order of the week 2 games.
  int line = 0, team = 0;
  {
    std::istringstream in(games_);
    std::string l;
    // i is the line number from 1, as the messages count. The loop ends once a line is found, so
    // the first match stands.
    for (int i = 1; std::getline(in, l) && !line; ++i) {
      if (i <= 2 || l.rfind("1995,2,", 0) != 0) continue;
      std::vector<std::string> f;
      std::stringstream ss(l);
      // A plain split on commas is enough for these rows; f[3] and f[5] are columns 4 and 6, the
      // visitor's and the home team's numbers.
      for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
      for (const std::string& t : {f[3], f[5]})
        if (t == "1" || t == "30") line = i, team = std::stoi(t);
    }
  }
  ASSERT_GT(line, 0);
  EXPECT_EQ(twice, "games.csv:" + std::to_string(line) + ": column 2 (week): team " + std::to_string(team) +
                       " has a second game in week 2 in the 1995 season");
  // Without the game: both teams have 15.
  const std::string fewer = Build(WithLine(games_, 2, ""), teams_);
  // The blank line itself is not refused as a row with too few columns; the fault shows only when
  // the games of each team are counted.
  EXPECT_NE(fewer.find("games.csv: team 1 has 15 games, not 16 in the 1995 regular season"), std::string::npos)
      << fewer;
  // One season only: it has a last season without games.
  std::string only95 = games_.substr(0, games_.find("\n1996,"));
  {
    // The text was cut before the first 1996 row, so it holds the header and the 1995 games. No
    // season is asked for, and the one present is taken.
    ImportInput in{"games.csv", only95, "teams.csv", teams_, 0};
    std::vector<OutputFile> files;
    std::string error;
    ImportedSeason made;
    ASSERT_TRUE(BuildImportedSeason(in, &files, &error, &made)) << error;
    EXPECT_EQ(made.shape.year, 1995);
    EXPECT_FALSE(made.shape.lastSeasonHasGames);
    EXPECT_EQ(files[0].name, "TEAMS95P.DAT");
  }
  // A season the file does not have.
  {
    // The sixth value asks for a season by year. The refusal names the seasons the file does have.
    ImportInput in{"games.csv", games_, "teams.csv", teams_, 0, 1997};
    std::vector<OutputFile> files;
    std::string error;
    EXPECT_FALSE(BuildImportedSeason(in, &files, &error));
    EXPECT_EQ(error, "games.csv: expected games of the 1997 season; the file has 1995, 1996");
  }
  // A missing column in the header.
  std::string noSpread = games_;
  // The first "home_spread", 11 characters long, is the one in the header. Renaming it keeps the
  // number of columns, so the missing name is the only fault.
  noSpread.replace(noSpread.find("home_spread"), 11, "spread");
  EXPECT_NE(Build(noSpread, teams_).find("games.csv:1: expected a column named \"home_spread\""), std::string::npos);
}

TEST_F(ImportFaults, MalformedTeamRows) {
  auto teamsWith = [&](int line, const std::string& row) { return WithLine(teams_, line, row); };
  struct Case {
    std::string teams;
    std::string message;
  };
  // "Arizona Cardinals" has 17 characters, over the limit of 13. Division 7 lies within 1 to 8 and
  // passes as a field, then fails the count for the whole file, so that message has no line
  // number; division 9 fails at its own line. The last case is an empty file, without even a
  // header.
  const Case cases[] = {
      {teamsWith(2, "1,Arizona Cardinals,4,National East,Arizona"),
       "teams.csv:2: column 2 (name): expected a name of 1 to 13 plain ASCII characters"},
      {teamsWith(2, "1,Arizona,7,National East,Arizona"), "teams.csv: expected 6 or 8 divisions, found 7"},
      {teamsWith(2, "1,Arizona,9,National East,Arizona"),
       "teams.csv:2: column 3 (division): expected a whole number from 1 to 8"},
      {teamsWith(3, "1,Atlanta,6,National West,Atlanta"),
       "teams.csv:3: column 1 (number): expected each team number once (line 2"},
      {teamsWith(2, ""), "teams.csv: expected a row for every team 1..30; team 1 is missing"},
      {"", "teams.csv: expected a header line"},
  };
  for (const Case& c : cases) {
    const std::string error = Build(games_, c.teams);
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << "got: " << error;
  }
}

TEST_F(ImportFaults, NothingIsWrittenForFaultyInput) {
  TempDir dir;
  dir.Write("games.csv", WithLine(games_, 40, "1995,1,1995-09-03,1,Arizona,30"));
  dir.Write("teams.csv", teams_);
  std::string error;
  // Force is on, and still the season directory must not appear.
  EXPECT_FALSE(ImportSeason(dir.File("games.csv"), dir.File("teams.csv"), dir.path() + "/season", 0, true, &error));
  EXPECT_NE(error.find("games.csv:40:"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/season"));
}

// --force replaces every file or none: a file that cannot be replaced (here
// a directory in TEAMS96P.DAT's place) leaves the others as they were, and
// the message says nothing was written. Written at once with a missing
// directory: built beside it and renamed into place, nothing left over.
TEST_F(ImportFaults, ForceReplacesAllTheFilesOrNone) {
  TempDir dir;
  dir.Write("games.csv", games_);
  dir.Write("teams.csv", teams_);
  const std::string season = dir.path() + "/season";
  std::string error;
  ASSERT_TRUE(ImportSeason(dir.File("games.csv"), dir.File("teams.csv"), season, 0, false, &error)) << error;
  // The three entries are games.csv, teams.csv and the season directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // no build left beside
  // Kept from an import through week 0. The imports below run through week 3 and would write other
  // bytes, so a schedule replaced by mistake would show.
  const std::string schedule = dir.Read("season/SCHED96P.DAT");
  std::filesystem::remove(season + "/TEAMS96P.DAT");
  std::filesystem::create_directory(season + "/TEAMS96P.DAT");
  // Starts as true, so the false expected below can only come from the call.
  bool pending = true;
  EXPECT_FALSE(ImportSeason(dir.File("games.csv"), dir.File("teams.csv"), season, 3, true, &error, &pending));
  EXPECT_FALSE(pending);
  EXPECT_NE(error.find("TEAMS96P.DAT"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("season/SCHED96P.DAT"), schedule);
  EXPECT_TRUE(std::filesystem::is_directory(season + "/TEAMS96P.DAT"));
  EXPECT_FALSE(std::filesystem::exists(season + "/LMK.JNL"));

  // remove deletes a directory only when it is empty and throws otherwise, so this also shows that
  // nothing was put inside it. The same import must then succeed and create the file that is now
  // missing.
  std::filesystem::remove(season + "/TEAMS96P.DAT");
  ASSERT_TRUE(ImportSeason(dir.File("games.csv"), dir.File("teams.csv"), season, 3, true, &error)) << error;
  EXPECT_NE(dir.Read("season/SCHED96P.DAT"), schedule);  // results through week 3
  EXPECT_TRUE(std::filesystem::is_regular_file(season + "/TEAMS96P.DAT"));
}

}  // namespace
}  // namespace lm

// `linemaker import` refusing what cannot be right: input that is not a
// file, names and divisions that contradict the teams file, a playoff game
// given twice, a duplicate header, implausible lines and scores; and leaving
// nothing behind when the disk fills.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/import.h"
#include "support/run_command.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::RunCommand;
using test::TempDir;

// LM_SAMPLE_DATA_DIR is a macro, so these paths are fixed when the test is compiled. The tests
// below only read these two files and put each change into a copy of the text.
const std::string kGamesCsv = std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv";
const std::string kTeamsCsv = std::string(LM_SAMPLE_DATA_DIR) + "/teams-1996.csv";

std::string ReadFile(const std::string& path) { return test::ReadWholeFile(path); }

// Line n (from 1) of text replaced; "" removes nothing but leaves an empty line.
std::string WithLine(const std::string& text, int n, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  for (int i = 1; std::getline(in, l); ++i) out += (i == n ? line : l) + "\n";
  return out;
}

// The result has no line break. An n past the end gives "", the same as an empty line, so a caller
// can't tell the two apart.
std::string Line(const std::string& text, int n) {
  std::istringstream in(text);
  std::string l;
  for (int i = 1; std::getline(in, l); ++i)
    if (i == n) return l;
  return "";
}

// The import's one message for the input, or "" when it builds.
std::string Build(const std::string& games, const std::string& teams) {
  // The two names are only labels for the messages, which begin "games.csv:" or "teams.csv:". The
  // contents come from the strings, so a changed text needs no file on disk.
  ImportInput in{"games.csv", games, "teams.csv", teams, 17};
  std::vector<OutputFile> files;
  std::string error;
  // Success becomes "", so one comparison with a string can test acceptance as well as refusal.
  return BuildImportedSeason(in, &files, &error) ? "" : error;
}

// The tests of input files run the built program as a child process, because they check its exit
// status and its output as a user would see them.
const std::string kProgram = std::string(LM_BINARY_DIR) + "/linemaker";

// What kind of file a path names can't be tested through Build, which takes contents. The cases
// put a directory in each of the two places, then a FIFO as the games file.
TEST(ImportInputFiles, ADirectoryOrFifoIsAFileThatCannotBeRead) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("games.csv"));
  // This must succeed before the FIFO case means anything: without the node, that case would be
  // about a path that doesn't exist.
  ASSERT_EQ(::mkfifo(dir.File("fifo.csv").c_str(), 0644), 0);
  struct Case {
    std::string games, teams, message;
  };
  const Case cases[] = {
      {dir.File("games.csv"), kTeamsCsv, "Cannot read " + dir.File("games.csv") + ": it is a directory, not a file"},
      {kGamesCsv, dir.path(), "Cannot read " + dir.path() + ": it is a directory, not a file"},
      {dir.File("fifo.csv"), kTeamsCsv, "Cannot read " + dir.File("fifo.csv") + ": it is not a regular file"},
  };
  for (const Case& c : cases) {
    std::string out;
    // Opening a FIFO to read blocks until something writes to it. If the program opened it before
    // looking at its type it would hang, and timeout would end it after 20 seconds with a status
    // other than 1. 2>&1 puts the error text into out.
    const int status = RunCommand("timeout 20 " + kProgram + " import '" + c.games + "' --teams '" + c.teams +
                                      "' --into '" + dir.path() + "/season' 2>&1",
                                  &out);
    EXPECT_EQ(status, 1) << out;
    // The whole output is compared, so a second message or a stray line fails as well.
    EXPECT_EQ(out, "linemaker import: " + c.message + "; nothing was written\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/season"));
  }
}

TEST(ImportInputFiles, AFullDiskLeavesNoNewDirectory) {
  TempDir dir;
  // Files may grow to 1 KB only: the writes fail as on a full disk.
  std::string out;
  // A write beyond the limit raises SIGXFSZ, which by default kills the process. Ignoring it makes
  // the write return an error instead, and an ignored signal stays ignored across exec. With exec
  // the program takes the shell's place, so the status is its own.
  const int status = RunCommand("sh -c \"trap '' XFSZ; ulimit -f 2; exec " + kProgram + " import '" + kGamesCsv +
                                    "' --teams '" + kTeamsCsv + "' --into '" + dir.path() + "/new/season'\" 2>&1",
                                &out);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("nothing was written"), std::string::npos) << out;
  // Neither new nor new/season existed before. Checking the parent shows that directories made on
  // the way to the target are gone too.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new")) << out;
  // `init` the same.
  const int init = RunCommand(
      "sh -c \"trap '' XFSZ; ulimit -f 2; exec " + kProgram + " init '" + dir.path() + "/other/season'\" 2>&1", &out);
  EXPECT_EQ(init, 1) << out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/other")) << out;
}

TEST(ImportPlausibility, RefusesWhatContradictsOrCannotBeAScore) {
  const std::string games = ReadFile(kGamesCsv), teams = ReadFile(kTeamsCsv);
  // The cases below are this row with one thing changed. If the sample data changes, the test
  // stops here rather than failing later with messages that mislead.
  ASSERT_EQ(Line(games, 2), "1995,1,1995-09-03,1,Arizona,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0");
  // These are columns 1 to 7 with the comma after them, so the text added in a case begins at
  // column 8, visitor_points. In "7,109,88,4,27,259,197,2,100,34.5,0" the 100 is therefore column
  // 16, home_spread.
  const std::string row = "1995,1,1995-09-03,1,Arizona,30,Washington,";
  struct Case {
    std::string games, teams, message;
  };
  const Case cases[] = {
      {WithLine(games, 2, "1995,1,1995-09-03,1,Atlanta,30,Washington,7,109,88,4,27,259,197,2,3,34.5,0"), teams,
       "games.csv:2: column 5 (visitor_name): expected \"Arizona\", the name of team 1 in the teams file for 1995, "
       "found \"Atlanta\""},
      {WithLine(games, 2, "1995,1,1995-09-03,1,Arizona,30,Washington DC,7,109,88,4,27,259,197,2,3,34.5,0"), teams,
       "games.csv:2: column 7 (home_name): expected \"Washington\", the name of team 30"},
      {games, WithLine(teams, 2, "1,Arizona,4,National West,Arizona"),
       "teams.csv:2: column 4 (division_name): expected \"National East\", the name of division 4, found "
       "\"National West\""},
      {WithLine(games, 1, Line(games, 1) + ",week"), teams,
       "games.csv:1: column 19 (week): expected each column name once in the header (column 2 has it already)"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,100,34.5,0"), teams,
       "games.csv:2: column 16 (home_spread): expected a spread in points, a whole or half point from -99.5 to 99.5"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,-100,34.5,0"), teams, "games.csv:2: column 16 (home_spread):"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,3.3,34.5,0"), teams, "games.csv:2: column 16 (home_spread):"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,3,40.55,0"), teams,
       "games.csv:2: column 17 (total_line): expected a line in points, a whole or half point from 0 to 99.5"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,3,-34.5,0"), teams, "games.csv:2: column 17 (total_line):"},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,3,34.5,2"), teams,
       "games.csv:2: column 18 (neutral_site): expected 0 or 1, found \"2\""},
      {WithLine(games, 2, row + "7,109,88,4,27,259,197,2,3,34.5,"), teams, "games.csv:2: column 18 (neutral_site):"},
      {WithLine(games, 2, row + "-7,109,88,4,27,259,197,2,3,34.5,0"), teams,
       "games.csv:2: column 8 (visitor_points): expected a whole number from 0 to 999, found \"-7\""},
      {WithLine(games, 2, row + "7,109,88,4,-1,259,197,2,3,34.5,0"), teams,
       "games.csv:2: column 12 (home_points): expected a whole number from 0 to 999"},
  };
  for (const Case& c : cases) {
    const std::string error = Build(c.games, c.teams);
    // Only the start of the error is compared, so a case may give the location alone. An accepted
    // input yields "", which matches none of the cases.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << "got: " << error;
  }
  // Negative yards are real (a sack-filled day); 1995's Cleveland is team 3's name that season.
  EXPECT_EQ(Build(WithLine(games, 2, row + "7,-5,88,4,27,259,197,2,3,34.5,0"), teams), "");
  // The build above took the whole file, so it covers the 1995 name only if a row with Cleveland
  // is really there.
  EXPECT_NE(games.find(",Cleveland,"), std::string::npos);
}

TEST(ImportPlausibility, APlayoffGameGivenTwice) {
  const std::string games = ReadFile(kGamesCsv), teams = ReadFile(kTeamsCsv);
  // The last line is the 1996 final; given again, its teams play twice in week 21.
  std::istringstream in(games);
  std::string l, last;
  int lines = 0;
  // Empty lines are not counted. After the loop last is the final row and lines its number, as
  // long as no empty line stands between rows.
  while (std::getline(in, l))
    if (!l.empty()) last = l, ++lines;
  ASSERT_EQ(last.rfind("1996,21,", 0), 0u) << last;
  const std::string error = Build(games + last + "\n", teams);
  // rfind with position 0 tests only whether the text starts this way. The expected text stops
  // before the team number, so either team of the game may be the one named.
  EXPECT_EQ(error.rfind("games.csv:" + std::to_string(lines + 1) +
                            ": column 4 (visitor): expected one playoff game a "
                            "week for team ",
                        0),
            0u)
      << error;
  EXPECT_NE(error.find("(line " + std::to_string(lines) + " has its game of week 21 already)"), std::string::npos)
      << error;
}

TEST(ImportPlausibility, AByteOrderMarkIsSkipped) {
  const std::string games = ReadFile(kGamesCsv), teams = ReadFile(kTeamsCsv);
  // These three bytes are the UTF-8 byte order mark. Were they kept, they would become part of the
  // first column name in each header, and that column would not be found.
  EXPECT_EQ(Build("\xEF\xBB\xBF" + games, "\xEF\xBB\xBF" + teams), "");
}

}  // namespace
}  // namespace lm

// `linemaker backtest`: its usage, input and output faults, the files it
// writes, and the backtest of a season directory against that of its CSV.
#include "cli/backtest_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "database/import.h"
#include "support/backtest_seasons.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::GamesCsv;
using test::kWeekTwo;
using test::TeamsCsv;

// What one run of the command leaves behind: its exit status and the full text of both streams,
// kept apart so that a test can demand that one of them stays empty.
struct CommandRun {
  int status;
  std::string out, err;
};

// Runs the command inside the test process with string streams in place of the terminal. args
// holds only what follows "linemaker backtest" on a command line.
CommandRun Backtest(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunBacktestCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// The names directly inside dir, without their paths. They are sorted because directory_iterator
// gives no fixed order, and a subdirectory shows up as one name without its contents, so tests
// list it separately.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Usage faults end with status 2 and print the usage; faults of input or output, tested further
// down, end with status 1 and do not.
TEST(BacktestCommand, BadUsageSaysWhatIsWrongThenTheUsage) {
  // Plain words here: the test creates neither file, so the expected status 2 also shows that the
  // arguments are judged before any input is read.
  const std::string g = "games.csv", t = "teams.csv";
  struct Case {
    std::vector<std::string> args;
    std::string why;  // the first line, after "linemaker backtest: "
  };
  // The range cases sit just outside the limits: 3 and 12 games around 4 to 11, week 19 past 18.
  // Reversed and half-open ranges such as 11-4 and 4- get the same message as a number out of
  // range, with the rejected text quoted at its end.
  const std::vector<Case> cases = {
      {{}, "the games file (GAMES.CSV), --data DIR or --sample SEASON is missing"},
      {{g}, "--teams TEAMS.CSV is missing"},
      {{"--teams", t}, "the games file (GAMES.CSV), --data DIR or --sample SEASON is missing"},
      {{g, "--teams"}, "option '--teams' needs a value (TEAMS.CSV)"},
      {{g, "--teams", t, "--games", "0"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '0'"},
      {{g, "--teams", t, "--games", "3"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '3'"},
      {{g, "--teams", t, "--games", "11-4"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '11-4'"},
      {{g, "--teams", t, "--games", "12"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '12'"},
      {{g, "--teams", t, "--games", "1-11"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '1-11'"},
      {{g, "--teams", t, "--games", "4-"},
       "--games needs N or A-B with A <= B, from 4 to 11 games as \"Previous Games Used...\" offers, not '4-'"},
      {{g, "--teams", t, "--games", "4", "--games", "5"}, "option '--games' is given twice"},
      {{g, "--teams", t, "--weeks", "19"},
       "--weeks needs a week W or weeks A-B with A <= B, from 1 to 17 (18 in a season of 18 weeks), not '19'"},
      {{g, "--teams", t, "--weeks", "9-3"},
       "--weeks needs a week W or weeks A-B with A <= B, from 1 to 17 (18 in a season of 18 weeks), not '9-3'"},
      {{g, "--teams", t, "--weeks"}, "option '--weeks' needs a value (A-B)"},
      {{g, "--teams", t, "--vig", "ten"},
       "--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %), not 'ten'"},
      {{g, "--teams", t, "--vig", "-5"},
       "--vig needs the vig in tenths of a percent from 0 to 999 (100 = 10 %), not '-5'"},
      {{g, "--teams", t, "--last-year", "maybe"}, "--last-year takes auto, on or off, not 'maybe'"},
      {{g, "--teams", t, "--csv", "x", "--plot", "x"}, "--csv and --plot name the same file, x"},
      {{g, "--teams", t, "--csv", ""}, "option '--csv' needs a value (FILE), not an empty one"},
      {{g, "--teams", t, "--plot"}, "option '--plot' needs a value (FILE.svg)"},
      {{g, "--teams", t, "--csv", "-", "--plot=-"}, "--csv and --plot name the same file, -"},
      {{g, "--teams", t, "--by-week=yes"}, "option '--by-week' takes no value"},
      {{"--sample", "1996", "--data", "."},
       "--sample SEASON takes the place of GAMES.CSV --teams TEAMS.CSV and of --data DIR; give one"},
      {{g, "--teams", t, "--by-week", "--by-week"}, "option '--by-week' is given twice"},
      {{g, "--teams", t, "--by-edge", "--by-edge"}, "option '--by-edge' is given twice"},
      {{g, "--teams", t, "--data", "."},
       "--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two"},
      {{"--teams", t, "--data", "."}, "--data DIR takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two"},
      {{"--data"}, "option '--data' needs a value (DIR)"},
      {{g, "--teams", t, "--frobnicate"}, "unknown option '--frobnicate'"},
      {{g, g, "--teams", t}, "unexpected argument 'games.csv' (the games file is games.csv)"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    // The joined arguments name the failing case in the test's output, since all cases share the
    // same expectations.
    SCOPED_TRACE(joined);
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Splits the error text at its first newline: the reason before it, exactly the usage line
    // after it. Without a newline eol is npos, eol + 1 wraps to 0 and the whole text is compared
    // with the usage, so the check fails instead of throwing.
    const size_t eol = run.err.find('\n');
    EXPECT_EQ(run.err.substr(0, eol), "linemaker backtest: " + c.why);
    EXPECT_EQ(run.err.substr(eol + 1), UsageLine(kBacktestSyntax) + "\n");
  }
}

TEST(BacktestCommand, MalformedInputIsReportedAsImportReportsItAndNothingIsWritten) {
  test::TempDir tmp;
  tmp.Write("teams.csv", TeamsCsv());
  const std::string good = GamesCsv(kWeekTwo);
  // A bad figure (import's own check) and a bad totals line (the backtest's).
  std::string badFigure = good, badTotal = good;
  const size_t row3 = [&] {
    size_t at = 0;
    for (int i = 0; i < 3; ++i) at = good.find('\n', at) + 1;
    return at;
  }();  // the start of line 4
  // Passing five commas from the start of the line leaves the offset at the first character of
  // column 6.
  const size_t comma5 = [&] {
    size_t at = row3;
    for (int i = 0; i < 5; ++i) at = good.find(',', at) + 1;
    return at;
  }();
  // Both offsets are measured in the untouched text and applied to separate copies, so each file
  // has exactly one fault and neither edit shifts the other.
  badFigure.replace(comma5, 2, "2x");                    // visitor_points of line 4
  badTotal.replace(good.find('\n', row3) - 2, 2, "4a");  // total_line of line 4 ("41" -> "4a")
  tmp.Write("figure.csv", badFigure);
  tmp.Write("total.csv", badTotal);

  // Takes import's own message for the same file, so that the backtest can be held to the
  // identical wording behind its own prefix.
  std::string importError;
  EXPECT_FALSE(
      ImportSeason(tmp.File("figure.csv"), tmp.File("teams.csv"), tmp.path() + "/imported", 0, false, &importError));
  CommandRun run = Backtest({tmp.File("figure.csv"), "--teams", tmp.File("teams.csv"), "--csv", tmp.File("out.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: " + importError + "\n");
  // Comparing with import's message alone would pass if both were wrong in the same way, so the
  // place and the column are also checked against fixed text.
  EXPECT_NE(run.err.find("figure.csv:4: column 6 (visitor_points): expected a whole number"), std::string::npos);

  // The totals line is checked by the import as well: its message, as for a figure.
  EXPECT_FALSE(
      ImportSeason(tmp.File("total.csv"), tmp.File("teams.csv"), tmp.path() + "/imported", 0, false, &importError));
  // Asks for the other kind of output file this time, so the listing at the end covers both --csv
  // and --plot.
  run = Backtest({tmp.File("total.csv"), "--teams", tmp.File("teams.csv"), "--plot", tmp.File("out.svg")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: " + importError + "\n");
  EXPECT_NE(run.err.find("total.csv:4: column 15 (total_line): "), std::string::npos);

  // A file that is not there is an input fault, status 1, and not a usage fault, though the path
  // came from the command line.
  run = Backtest({tmp.File("missing.csv"), "--teams", tmp.File("teams.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot read " + tmp.File("missing.csv")), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");

  // Only the three inputs remain: no out.csv or out.svg from the backtest, and no "imported"
  // directory from the two failed imports.
  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"figure.csv", "teams.csv", "total.csv"}));
}

TEST(BacktestCommand, WritesTheFilesAskedForAndNothingElse) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  ASSERT_EQ(::mkdir((tmp.path() + "/out").c_str(), 0755), 0);
  // The CSV target exists beforehand, so this run replaces a file while the chart is created new.
  tmp.Write("out/old.csv", "old\n");
  const CommandRun run =
      Backtest({tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--weeks", "2", "--games", "4-5", "--vig",
                "50", "--csv", tmp.File("out/old.csv"), "--plot", tmp.File("chart.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The rows for 5 games at a vig of 5 %. A win earns 1 and a loss costs 1.05: 1 - 2 x 1.05 =
  // -1.10 for the sides and 2 - 1.05 = +0.95 for the totals. The third figure of a record stays
  // out of the percentage: 1-2-2 gives 1 of 3, 33.3%.
  EXPECT_NE(run.out.find("    5 side         1-2-2    33.3% (6.1-79.2)    -1.10       0\n"
                         "      totals       2-1-1   66.7% (20.8-93.9)    +0.95       1\n"),
            std::string::npos)
      << run.out;
  // Exact listings of both directories, since a leftover working file could lie beside either
  // target.
  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"chart.svg", "games.csv", "out", "teams.csv"}));
  EXPECT_EQ(Listing(tmp.path() + "/out"), std::vector<std::string>{"old.csv"});
  const std::string csv = tmp.Read("out/old.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 31);  // the header and 15 games for each of two settings
  EXPECT_NE(tmp.Read("chart.svg").find("</svg>"), std::string::npos);
}

TEST(BacktestCommand, AFileThatCannotBeWrittenIsNamedAndNothingHalfWrittenStays) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  ASSERT_EQ(::mkdir((tmp.path() + "/taken").c_str(), 0755), 0);
  // Three ways a target can fail: its directory does not exist, it is itself a directory, or its
  // path runs through a regular file as if that were a directory.
  const std::vector<std::string> targets = {tmp.path() + "/no/such/dir/x.csv", tmp.path() + "/taken",
                                            tmp.File("games.csv") + "/x.csv"};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const CommandRun run = Backtest({tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--csv", target});
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 tests for a prefix. The system's reason after the name is left open
    // because it differs between the three targets.
    EXPECT_EQ(run.err.rfind("linemaker backtest: Cannot write " + target, 0), 0u) << run.err;
    // One newline means one line of error, without the usage text that a bad argument would bring.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  // Besides leaving no partial file, the failed runs must not have removed or replaced the
  // directory that stood at the target's name.
  EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"games.csv", "taken", "teams.csv"}));
  EXPECT_TRUE(Listing(tmp.path() + "/taken").empty());
}

TEST(BacktestCommand, OwnSeasonAgreesWithTheCsvBacktestOverItsWeeks) {
  // A season imported with results (and closing lines) through week 7: its
  // own backtest replays weeks 1..7 as the CSV backtest does, to the byte,
  // table and CSV alike.
  const std::string data = LM_SAMPLE_DATA_DIR;
  const std::string games = data + "/games-1995-1996.csv", teams = data + "/teams-1996.csv";
  test::TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  std::string error;
  // The 7 limits the imported results to weeks 1 to 7, although the games file holds the whole
  // season.
  ASSERT_TRUE(ImportSeason(games, teams, dir, 7, false, &error)) << error;
  // No --weeks here: the season directory must find by itself that its results end with week 7.
  const CommandRun own =
      Backtest({"--data", dir, "--games", "4-11", "--by-edge", "--by-week", "--csv", tmp.File("own.csv")});
  // The CSV holds results beyond week 7, so this run needs --weeks 1-7 to cover the same games.
  const CommandRun csv = Backtest({games, "--teams", teams, "--games", "4-11", "--weeks", "1-7", "--by-edge",
                                   "--by-week", "--csv", tmp.File("csv.csv")});
  ASSERT_EQ(own.status, 0) << own.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(own.out, csv.out);
  // Two outputs that are equally empty or cut short would also match, so the number of games is
  // pinned down too.
  EXPECT_NE(own.out.find("weeks 1-7: 94 games"), std::string::npos) << own.out;
  EXPECT_EQ(tmp.Read("own.csv"), tmp.Read("csv.csv"));

  // Its CONFIG.DAT's games used (7) and vig (5 %) unless given; weeks asked
  // beyond the results are cut to them.
  tmp.Write("season/CONFIG.DAT", std::string("\x03\x00\x32\x00\x00\x00\x07\x00\x00\x00", 10));
  // Neither --games nor --vig is given, so both must come from the file just written. Its text was
  // built with an explicit length of 10 because a plain literal would end at the first zero byte.
  // Of weeks 5-12 only 5-7 have results, which still leaves something to replay.
  const CommandRun config = Backtest({"--data", dir, "--weeks", "5-12"});
  ASSERT_EQ(config.status, 0) << config.err;
  EXPECT_NE(config.out.find("weeks 5-7: "), std::string::npos) << config.out;
  // The weeks named for last year's stats are not cut to the weeks replayed: the line says 1-5
  // while the run covers 5-7.
  EXPECT_NE(config.out.find("Games used 7, last year's stats in weeks 1-5 (auto)\nVig 5.0 %"), std::string::npos)
      << config.out;

  // A season without results, a directory without a season, weeks past the results.
  ASSERT_TRUE(ImportSeason(games, teams, tmp.path() + "/fresh", 0, false, &error)) << error;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The second case names the parent of the season directories, which shows that the command does
  // not search below the directory it is given. In the third no week of 8-9 has results, so
  // nothing is left after cutting and the run fails, unlike 5-12 above.
  const Case cases[] = {
      {{"--data", tmp.path() + "/fresh"},
       "linemaker backtest: " + tmp.path() + "/fresh: no game of the season has results yet\n"},
      {{"--data", tmp.path()},
       "linemaker backtest: " + tmp.path() +
           " holds no season (no SCHEDyyP.DAT); make one with linemaker init or linemaker import\n"},
      {{"--data", dir, "--weeks", "8-9"},
       "linemaker backtest: " + dir + ": no week from 8 on has results (the last is week 7)\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// Only a regular file (or a missing one) is replaced by a renamed file: a
// link keeps being a link to the file it names, which gets the text; a FIFO
// and a device are written in place and stay what they are; "-" is standard
// output, in place of the table.
TEST(BacktestCommand, LinksFifosDevicesAndStandardOutput) {
  test::TempDir tmp;
  tmp.Write("games.csv", GamesCsv(kWeekTwo));
  tmp.Write("teams.csv", TeamsCsv());
  const std::vector<std::string> input = {tmp.File("games.csv"), "--teams", tmp.File("teams.csv"), "--weeks", "2"};
  // Appends to a copy of the shared arguments, so options of one run do not carry over into the
  // next, where a repeated --csv would be refused.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = input;
    args.insert(args.end(), extra.begin(), extra.end());
    return Backtest(args);
  };
  tmp.Write("target.csv", "old\n");
  // Both links hold relative names, which resolve against the directory of the link and not the
  // working directory, so their targets lie in the temporary directory.
  std::filesystem::create_symlink("target.csv", tmp.File("link.csv"));
  // This link names a file that does not exist yet; writing through it has to create that file and
  // leave the link in place.
  std::filesystem::create_symlink("not-yet.svg", tmp.File("dangling.svg"));
  CommandRun run = with({"--csv", tmp.File("link.csv"), "--plot", tmp.File("dangling.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  // is_symlink looks at the link itself. Had the output been renamed over it, a regular file would
  // stand here and target.csv would still say "old".
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.File("link.csv")));
  EXPECT_EQ(tmp.Read("target.csv").rfind("games_used,", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.File("dangling.svg")));
  EXPECT_NE(tmp.Read("not-yet.svg").find("</svg>"), std::string::npos);

  // A FIFO, read by another process.
  ASSERT_EQ(::mkfifo(tmp.File("fifo").c_str(), 0644), 0);
  std::string readBack;
  // Opening a FIFO for writing waits until someone opens it for reading, so the reader must
  // already run in its own thread; reading after the command returned would hang the test.
  std::thread reader([&] { readBack = tmp.Read("fifo"); });
  run = with({"--csv", tmp.File("fifo")});
  // Joining before the checks matters: only then is readBack complete, and free of a race with the
  // thread that fills it.
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readBack.rfind("games_used,", 0), 0u);
  // stat tells what the path is after the write; a renamed file in its place would be a regular
  // file and no longer a FIFO.
  struct stat st {};
  ASSERT_EQ(::stat(tmp.File("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // Devices: written in place, a full one reported.
  run = with({"--csv", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // /dev/full opens normally and fails each write with "no space left", so the fault appears only
  // while writing, not on opening. The command has to notice it then and still name the target.
  run = with({"--plot", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "linemaker backtest: Cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n");
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  // Standard output: the file's text in place of the table.
  run = with({"--csv", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("games_used,", 0), 0u);
  EXPECT_EQ(run.out.find("Backtest of"), std::string::npos);
  // The dash must not be taken as a file name, which would have left a file called "-" in the
  // working directory.
  EXPECT_FALSE(std::filesystem::exists("-"));
  // One output may take standard output while the other goes to a file. Sending both to "-" is
  // refused as naming the same file twice.
  run = with({"--plot=-", "--csv", tmp.File("beside.csv")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<?xml", 0), 0u) << run.out.substr(0, 80);
  // Stops the test if the output is shorter than 7 characters, because size() - 7 would then wrap
  // around and substr would throw.
  ASSERT_GE(run.out.size(), 7u);
  EXPECT_EQ(run.out.substr(run.out.size() - 7), "</svg>\n");
  EXPECT_EQ(tmp.Read("beside.csv").rfind("games_used,", 0), 0u);
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// The sample files of the tests below. The directory comes from a macro, and adjacent files pair
// up: each games file needs the teams file of the same seasons.
const std::string kGames22 = std::string(LM_SAMPLE_DATA_DIR) + "/games-2002-2023.csv";
const std::string kTeams22 = std::string(LM_SAMPLE_DATA_DIR) + "/teams-2002-2023.csv";
const std::string kGames96 = std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv";
const std::string kTeams96 = std::string(LM_SAMPLE_DATA_DIR) + "/teams-1996.csv";

TEST(BacktestSeasons, TheSeasonsAskedForOrEveryOneWithASeasonBefore) {
  // The 1995-96 file: 1996 alone, the one-season report as it always was.
  const CommandRun plain = Backtest({kGames96, "--teams", kTeams96, "--games", "4-11"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.rfind("Backtest of the 1996 season (last season 1995), weeks 1-17", 0), 0u) << plain.out;
  // Naming 1996 must change nothing: 1995 has no season before it in the file, so 1996 is already
  // the only one replayed by default.
  EXPECT_EQ(Backtest({kGames96, "--teams", kTeams96, "--games", "4-11", "--seasons", "1996"}).out, plain.out);

  // The 22-season file: 2003-2023, each with the season before it.
  const CommandRun all = Backtest({kGames22, "--teams", kTeams22});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.rfind("Backtest of 2003-2023, 21 seasons each rated from its earlier weeks: 5,423 games\n", 0), 0u)
      << all.out.substr(0, 200);
  // One year of it is the one-season report of that year, its 18 weeks.
  const CommandRun one = Backtest({kGames22, "--teams", kTeams22, "--seasons", "2023"});
  // A single season out of many gets the one-season heading, with its own week count of 18 where
  // 1996 had 17.
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.rfind("Backtest of the 2023 season (last season 2022), weeks 1-18: 272 games", 0), 0u) << one.out;
}

TEST(BacktestSeasons, SeasonsThatCannotBeReplayed) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string why;
  };
  // A malformed value gives status 2. A well-formed range that the file cannot serve gives 1, as
  // that is known only after reading it: 2000 is not in the file, and 2002 is there but lacks the
  // season before it.
  const Case cases[] = {
      {{kGames22, "--teams", kTeams22, "--seasons", "2005-2003"}, 2,
       "--seasons needs a season YEAR or seasons A-B with A <= B, such as 2003-2023, not '2005-2003'"},
      {{kGames22, "--teams", kTeams22, "--seasons", "2003-"}, 2,
       "--seasons needs a season YEAR or seasons A-B with A <= B, such as 2003-2023, not '2003-'"},
      {{kGames22, "--teams", kTeams22, "--min-edge", "-1"}, 2,
       "--min-edge needs an edge in points above 0, a whole or half point such as 1.5, not '-1'"},
      {{kGames22, "--teams", kTeams22, "--seasons", "2000-2004"}, 1,
       "--seasons 2000-2004: " + kGames22 + " has no 2000 season (it has 2002-2023)"},
      {{kGames22, "--teams", kTeams22, "--seasons", "2002-2004"}, 1,
       kGames22 + " has no 2001 season before 2002, and last year's stats need it; give --last-year off, or "
                  "seasons that have one before them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // Compares the first line only, because the status 2 cases go on with the usage. If there is
    // no newline, find gives npos and substr takes the whole text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "linemaker backtest: " + c.why);
  }
  // Without last year's stats the first season of the file can be replayed.
  const CommandRun off = Backtest({kGames22, "--teams", kTeams22, "--seasons", "2002-2003", "--last-year", "off"});
  EXPECT_EQ(off.status, 0) << off.err;
  // The newline and two blanks tie the match to the start of a table row, so 2002 in the heading
  // cannot satisfy it.
  EXPECT_NE(off.out.find("\n  2002 "), std::string::npos);
}

TEST(BacktestSeasons, AMinimumEdgeTakesAwayThePlaysBelowIt) {
  // --min-edge E takes away exactly the plays of an edge below E.
  const CommandRun all = Backtest({kGames22, "--teams", kTeams22, "--seasons", "2023", "--csv", "-"});
  const CommandRun some =
      Backtest({kGames22, "--teams", kTeams22, "--seasons", "2023", "--csv", "-", "--min-edge", "3"});
  ASSERT_EQ(all.status, 0) << all.err;
  ASSERT_EQ(some.status, 0) << some.err;
  // A third run is needed for the wording of the report, since --csv - puts the CSV in place of
  // the table.
  const CommandRun table = Backtest({kGames22, "--teams", kTeams22, "--seasons", "2023", "--min-edge", "3"});
  EXPECT_NE(table.out.find("plays with an edge of 3 or more"), std::string::npos) << table.out;
  // Counts the plays in CSV text: field 12 of a row for sides, field 14 for totals. A field counts
  // only if it holds one of the four play words, so games without a play are passed over.
  auto plays = [](const std::string& out, bool side) {
    int n = 0;
    std::istringstream in(out);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::stringstream ss(line);
      // Splits at every comma with no regard for quotes, and an empty field after the last comma
      // is not added.
      for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
      // Guards the fixed indexes 11 and 13 against a short or blank row.
      if (f.size() < 17) continue;
      const std::string& play = side ? f[11] : f[13];
      if (play == "home" || play == "visitor" || play == "over" || play == "under") ++n;
    }
    return n;
  };
  // Both comparisons are strict, so an option that was accepted but had no effect would fail here.
  EXPECT_GT(plays(all.out, true), plays(some.out, true));
  EXPECT_GT(plays(all.out, false), plays(some.out, false));
  // Some sides must survive, or a filter that dropped every play would pass the two checks above.
  EXPECT_GT(plays(some.out, true), 0);
}

}  // namespace
}  // namespace lm

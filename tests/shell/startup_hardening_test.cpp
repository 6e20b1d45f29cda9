// Start-up refusing a second program on the same season and damaged season
// files, the further line on standard error after a refusal, and --week.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/classic_season.h"
#include "platform/transaction.h"
#include "program_fixture.h"
#include "records/season_files.h"

namespace lm::test {
namespace {

// The refusal box as every refusal draws it, holding "ERROR:  " + message.
void ExpectRefusalBox(const ScriptedConsole& con, const std::string& message) {
  EXPECT_EQ(con.At(16, 12).ch, 201);
  EXPECT_EQ(con.At(18, 67).ch, 188);
  EXPECT_TRUE(AttrsAre(con, 16, 12, 18, 67, 0x70));
  EXPECT_TEXT_AT(con, 17, 14, {"ERROR:  " + message});
  EXPECT_EQ(con.At(17, 66).ch, ' ');  // the message stays inside the frame
  EXPECT_EQ(con.cursorRow, 24);
  EXPECT_EQ(con.cursorCol, 1);
}

std::string StandardErrorOf(const ProgramState& state) {
  ::testing::internal::CaptureStderr();
  ReportRunEnd(state);
  return ::testing::internal::GetCapturedStderr();
}

TEST(SeasonInUse, ASecondProgramRefusesWhileTheFirstRuns) {
  SeasonDir season;
  const std::string dirName = std::filesystem::path(season.path()).filename().string();
  const std::string pid = std::to_string(::getpid());
  {
    Program first(season.path());
    ASSERT_TRUE(first.Start()) << first.state.startupError;

    Program second(season.path());
    second.con.Type("x");
    EXPECT_EQ(second.Run(), 1);
    const std::string message = "Season < " + dirName + " > In Use By PID " + pid;
    ASSERT_LE(message.size(), 44u);
    EXPECT_EQ(second.state.startupError, message);
    ExpectRefusalBox(second.con, message);
    EXPECT_EQ(second.con.PendingEvents(), 1u);  // no key was read
    const std::string err = StandardErrorOf(second.state);
    EXPECT_NE(err.find("linemaker: ERROR:  " + message + "\n"), std::string::npos) << err;
    EXPECT_NE(err.find("linemaker: the season directory " + std::filesystem::canonical(season.path()).string() +
                       " is in use by process " + pid + " ("),
              std::string::npos)
        << err;
  }
  // Once the first has ended, the season is free again.
  Program third(season.path());
  EXPECT_TRUE(third.Start()) << third.state.startupError;
}

TEST(SeasonInUse, ALongDirectoryNameIsShortenedToFitTheBox) {
  TempDir outer;
  const std::string long_dir = outer.path() + "/a-season-directory-with-a-name-far-too-long-for-the-box";
  std::filesystem::create_directory(long_dir);
  SeasonDir season;
  for (const auto& e : std::filesystem::directory_iterator(season.path()))
    std::filesystem::copy(e.path(), long_dir + "/" + e.path().filename().string());
  Program first(long_dir);
  ASSERT_TRUE(first.Start()) << first.state.startupError;
  Program second(long_dir);
  second.con.Type("x");
  EXPECT_EQ(second.Run(), 1);
  const std::string& m = second.state.startupError;
  EXPECT_LE(m.size(), 44u) << m;
  EXPECT_EQ(m.rfind("Season < ...", 0), 0u) << m;
  EXPECT_NE(m.find("-box > In Use By PID "), std::string::npos) << m;
  ExpectRefusalBox(second.con, m);
}

struct DamageCase {
  const char* name;
  const char* file;
  size_t length;
  std::string reason;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, StartUpRefusesAndSaysWhy) {
  const DamageCase& c = GetParam();
  SeasonDir season;
  season.dir.Write(c.file, std::string(c.length, '\0'));
  Program p(season.path());
  p.con.Type("x");
  EXPECT_EQ(p.Run(), 1);
  const std::string message = std::string("File < ") + c.file + " > Is Damaged ...";
  EXPECT_EQ(p.state.startupError, message);
  ExpectRefusalBox(p.con, message);
  EXPECT_FALSE(season.Exists("CONFIG.DAT"));
  EXPECT_EQ(StandardErrorOf(p.state),
            "linemaker: ERROR:  " + message + "\nlinemaker: " + c.reason + " (`linemaker check` lists the damage)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(DamageCase{"EmptySchedule", "SCHED96P.DAT", 0,
                                 "SCHED96P.DAT is 0 bytes long; its layout (515 records of 24 bytes) needs 12360"},
                      DamageCase{"ScheduleOneByteShort", "SCHED96P.DAT", 12359,
                                 "SCHED96P.DAT is 12359 bytes long; its layout (515 records of 24 bytes) needs 12360"},
                      DamageCase{"ShortLastSeason", "STATS95P.DAT", 24,
                                 "STATS95P.DAT is 24 bytes long; its layout (486 records of 24 bytes) needs 11664"},
                      DamageCase{"ShortTeams", "TEAMS96P.DAT", 467,
                                 "TEAMS96P.DAT is 467 bytes long; its layout (30 divisions and 30 names) needs 468"}),
    [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

TEST(MissingSeason, StandardErrorSaysHowToMakeOne) {
  SeasonDir season;
  season.Remove("SCHED96P.DAT");
  Program p(season.path());
  p.con.Type("x");
  EXPECT_EQ(p.Run(), 1);
  EXPECT_EQ(p.state.startupError, "File < SCHED96P.DAT > Is Not Found On Disk!");
  EXPECT_EQ(StandardErrorOf(p.state),
            "linemaker: ERROR:  File < SCHED96P.DAT > Is Not Found On Disk!\n"
            "linemaker: " +
                season.path() +
                " holds no season; make a season directory with `linemaker init DIR` (the shipped season) or "
                "`linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR`, then run `linemaker --data DIR`\n");
  // A date refusal has no such line.
  SeasonDir good;
  Program early(good.path());
  early.SetToday(1995, 4, 20);
  early.con.Type("x");
  EXPECT_EQ(early.Run(), 1);
  EXPECT_EQ(StandardErrorOf(early.state), "linemaker: ERROR:  Please Correct DOS System Date & Restart LMK\n");
}

TEST(WeekOption, StartsInTheWeekAsDateOfGamesWouldSetIt) {
  struct Case {
    int week;
    bool lastYear;
    bool missingDataDimmed;
  };
  for (const Case& c : {Case{1, true, false}, Case{5, true, false}, Case{6, false, false}, Case{18, false, false},
                        Case{19, false, true}, Case{21, false, true}}) {
    SeasonDir season;
    Program p(season.path());
    p.SetToday(1997, 2, 1);  // after every week date: week 21 without --week
    p.state.options.week = c.week;
    ASSERT_TRUE(p.Start()) << p.state.startupError;
    EXPECT_EQ(p.state.season.CurrentWeek, c.week);
    EXPECT_EQ(p.state.season.UseLastYearStats, c.lastYear) << c.week;
    EXPECT_EQ(EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData), c.missingDataDimmed) << c.week;
    // The Settings menu's check mark follows last year's statistics.
    EXPECT_EQ(static_cast<unsigned char>(EntryOf(p.state.ui.MenuLabels, MenuItem::LastYearStats).back()),
              c.lastYear ? 251 : 0)
        << c.week;
  }
  // Without --week a date after the season gives the first week without results.
  SeasonDir season;
  Program p(season.path());
  p.SetToday(1997, 2, 1);
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.state.season.CurrentWeek, 18);
  EXPECT_FALSE(EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData));
}

// ---- What an earlier run left behind ----

// A save that died after its journal was whole: start-up completes it under
// the season lock before it reads a file, so the program shows the saved
// team name. The temporary files of a run cut short are removed, others kept.
TEST(StartUpRecovery, CompletesAPendingSaveAndRemovesLeftoverFiles) {
  SeasonDir season;
  DiskFaults dies;
  dies.failAt = 5;  // dead at the first change after the journal
  dies.die = true;
  Transaction tx(season.path(), &dies);
  const std::string name = "Renamed Team ";
  tx.Write(kTeamsFile, static_cast<int64_t>(TeamNameRecord(1) - 1) * 13, name.data(), name.size());
  ASSERT_EQ(tx.Commit(), CommitResult::kPending);
  for (const char* f : {"CONFIG.DAT.a1B2c3", ".SCHED96P.DAT.Zz9yX8", "LIKE-WOW.MAN", "CONFIG.DAT.keep", "NOTES.a1B2c3"})
    season.dir.Write(f, "x");
  Program p(season.path());
  ASSERT_TRUE(p.Start()) << p.state.startupError;
  EXPECT_EQ(p.state.season.TeamNames[1], name);
  EXPECT_EQ(p.state.recoveryTitle, "An Unfinished Save Was Completed");
  EXPECT_EQ(p.state.recoveryFiles, "TEAMS96P.DAT");
  EXPECT_FALSE(season.Exists(kJournalFile));
  EXPECT_FALSE(season.Exists("CONFIG.DAT.a1B2c3"));
  EXPECT_FALSE(season.Exists(".SCHED96P.DAT.Zz9yX8"));
  EXPECT_FALSE(season.Exists("LIKE-WOW.MAN"));
  EXPECT_TRUE(season.Exists("CONFIG.DAT.keep"));
  EXPECT_TRUE(season.Exists("NOTES.a1B2c3"));
}

// A journal cut short in its own write is dropped, and start-up says so.
TEST(StartUpRecovery, SaysATornJournalWasDropped) {
  SeasonDir season;
  DiskFaults torn;
  torn.failAt = 2;  // half of the journal's write
  torn.die = true;
  Transaction tx(season.path(), &torn);
  tx.Write(kBetsFile, 0, std::string(22, 'x').data(), 22);
  tx.Commit();
  ASSERT_TRUE(season.Exists(kJournalFile));
  Program p(season.path());
  ASSERT_TRUE(p.Start()) << p.state.startupError;
  EXPECT_EQ(p.state.recoveryTitle, "An Unfinished Save Was Dropped");
  EXPECT_FALSE(season.Exists(kJournalFile));
  EXPECT_FALSE(season.Exists(kBetsFile));
}

// A journal that cannot be completed (its file to change is a directory
// now) refuses start-up and names it; nothing half applied is read.
TEST(StartUpRecovery, AJournalThatCannotBeCompletedRefusesStartUp) {
  SeasonDir season;
  DiskFaults dies;
  dies.failAt = 5;
  dies.die = true;
  Transaction tx(season.path(), &dies);
  tx.Write(kBetsFile, 0, "x", 1);
  ASSERT_EQ(tx.Commit(), CommitResult::kPending);
  std::filesystem::remove(season.File(kBetsFile));
  std::filesystem::create_directory(season.File(kBetsFile));
  Program p(season.path());
  p.con.Type("x");
  EXPECT_EQ(p.Run(), 1);
  EXPECT_EQ(p.state.startupError, "File < LMK.JNL > Is Damaged ...");
  EXPECT_NE(p.state.startupHint.find("BETS96P.DAT"), std::string::npos) << p.state.startupHint;
  EXPECT_TRUE(season.Exists(kJournalFile));
}

// ---- Asked to end (a signal, a terminal that hung up) ----

// The request is taken at the next key: the program leaves through its
// normal exit, writing the settings as F10 would.
TEST(EndRequest, LeavesThroughTheNormalExitAtTheNextKey) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.state.settings.VigRate = 80;
  p.con.endRequested = true;
  p.con.Named("Right").Named("Right");
  EXPECT_EQ(p.Loop(), 0);
  EXPECT_TRUE(p.state.exited);
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), ConfigBytes({3, 80, 0, 11, 0}));
  EXPECT_EQ(p.con.PendingEvents(), 2u);  // the keys after the request were not read
}

}  // namespace
}  // namespace lm::test

// `linemaker check`: a sound season and a damaged one, bad usage, and a
// save left pending or torn in the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/classic_season.h"
#include "platform/transaction.h"
#include "records/season_files.h"
#include "support/run_command.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::PutWord;
using test::RunLinemaker;
using test::TempDir;
using test::WriteSoundSeason;

TEST(SeasonCheck, TheCheckCommand) {
  TempDir dir;
  WriteSoundSeason(dir);
  std::string out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 0) << out;
  EXPECT_EQ(out, dir.path() + ": the season files are sound\n");

  std::string teams = dir.Read(kTeamsFile);
  PutWord(teams, 0, 0);
  dir.Write(kTeamsFile, teams);
  dir.Write(kBetsFile, "abc");
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out,
            "TEAMS96P.DAT: record 1 (bytes 0..1): division = 0: expected a division 1..6\n"
            "BETS96P.DAT: ends in a partial record 1 of 3 bytes (records are 22 bytes)\n" +
                dir.path() + ": 2 problems found\n");

  EXPECT_EQ(RunLinemaker("check --data", &out), 2) << out;
  EXPECT_NE(out.find("option '--data' needs a value (DIR)"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check --data='" + dir.path() + "' --data=.", &out), 2) << out;
  EXPECT_NE(out.find("option '--data' is given twice"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check extra", &out), 2) << out;
  EXPECT_NE(out.find("unexpected argument 'extra'"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "/none'", &out), 2) << out;
}

// A save whose journal is whole but not applied (the program died right
// after writing it): check names it and checks the season as the journal
// leaves it, completing it when nobody holds the season; a torn journal is
// named and dropped.
TEST(SeasonCheck, NamesAPendingJournalAndChecksTheSeasonAsItLeavesIt) {
  TempDir dir;
  WriteSoundSeason(dir);
  const std::string bets = dir.Read(kBetsFile);
  std::string damaged = bets;
  PutWord(damaged, 2, 7);  // betType 7: no kind of bet
  DiskFaults dies;
  dies.failAt = 5;  // the journal made, written and synced; dead at its first change
  dies.die = true;
  Transaction tx(dir.path(), &dies);
  tx.Write(kBetsFile, 11, damaged.data() + 11, 11);  // the file's own bytes 0..10 stay
  tx.Write(kBetsFile, 2, damaged.data() + 2, 2);
  ASSERT_EQ(tx.Commit(), CommitResult::kPending);
  ASSERT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));

  std::string out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: an unfinished save of BETS96P.DAT was completed\n", 0), 0u) << out;
  EXPECT_NE(out.find("BETS96P.DAT: record 1"), std::string::npos) << out;
  EXPECT_EQ(dir.Read(kBetsFile), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));

  // Torn: cut in the middle of the journal's own write.
  DiskFaults torn;
  torn.failAt = 2;
  torn.die = true;
  Transaction tx2(dir.path(), &torn);
  tx2.Write(kBetsFile, 0, bets.data(), bets.size());
  tx2.Commit();
  ASSERT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: a save cut short before it changed any file was dropped\n", 0), 0u) << out;
  EXPECT_EQ(dir.Read(kBetsFile), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

}  // namespace
}  // namespace lm

// The readers (`card`, `bets`, `backtest --data`, `rate`, `check`) see the
// season wholly before or wholly after a save: they wait while a save holds
// the commit lock, and lay a complete journal that is not applied yet over
// what they read, so a save the program called saved is in what they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/commit_lock.h"
#include "platform/transaction.h"
#include "records/season_files.h"
#include "support/run_command.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::RunCommand;
using test::RunLinemaker;
using test::TempDir;
using test::WriteSoundSeason;

const std::vector<std::string> kReaders = {"card --week 3", "bets", "backtest --data", "rate --week 3 4 9"};

std::string RunReader(const std::string& reader, const TempDir& dir) {
  std::string out;
  const std::string command = reader == "backtest --data" ? "backtest --data '" + dir.path() + "'"
                                                          : reader + " --data '" + dir.path() + "'";
  RunLinemaker(command, &out);
  return out;
}

// A save that died once its journal was whole: every home-field value 9, a
// game's results and a second bet. Readers show it as saved, before anything completes it, and
// show exactly what they show once it is completed.
TEST(Readers, LayAWaitingJournalOverWhatTheyRead) {
  TempDir dir;
  WriteSoundSeason(dir);
  std::vector<std::string> before;
  for (const std::string& r : kReaders) before.push_back(RunReader(r, dir));

  DiskFaults dies;
  dies.failAt = 5;  // dead at the first change after the journal
  dies.die = true;
  Transaction tx(dir.path(), &dies);
  for (int t = 1; t <= kTeams; ++t) {
    const uint8_t nine[2] = {9, 0};
    tx.Write(kScheduleFile, static_cast<int64_t>(HomeFieldRecord(t) - 1) * 2, nine, 2);
  }
  // Results of team 1's first game, in its copy.
  const std::string schedule = dir.Read(kScheduleFile);
  const int rec = GameRecordNumber(1, 0);
  GameRecord game = DecodeGame(reinterpret_cast<const uint8_t*>(schedule.data()) + (rec - 1) * kGameRecordLength);
  game.homePoints = 24;
  game.visitorPoints = 17;
  game.homeRushYards = game.visitorRushYards = 100;
  game.homePassYards = game.visitorPassYards = 200;
  const auto bytes = EncodeGame(game);
  tx.Write(kScheduleFile, static_cast<int64_t>(rec - 1) * kGameRecordLength, bytes.data(), bytes.size());
  const std::string bets = dir.Read(kBetsFile);
  tx.Write(kBetsFile, static_cast<int64_t>(bets.size()), bets.data(), kBetRecordLength);
  ASSERT_EQ(tx.Commit(), CommitResult::kPending);

  std::vector<std::string> pending;
  for (const std::string& r : kReaders) pending.push_back(RunReader(r, dir));
  EXPECT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));  // the readers only read
  ASSERT_EQ(ReplayJournal(dir.path(), nullptr, nullptr), ReplayResult::kReplayed);
  for (size_t i = 0; i < kReaders.size(); ++i) {
    SCOPED_TRACE(kReaders[i]);
    EXPECT_NE(pending[i], before[i]);
    EXPECT_EQ(pending[i], RunReader(kReaders[i], dir));
  }
  EXPECT_NE(pending[1].find("2 bets"), std::string::npos) << pending[1];
}

// While a save changes the files (it holds the commit lock), a reader waits
// for it instead of reading half of it.
TEST(Readers, WaitWhileASaveChangesTheFiles) {
  TempDir dir;
  WriteSoundSeason(dir);
  for (const std::string& r : {std::string("card --week 3"), std::string("bets"), std::string("check")}) {
    SCOPED_TRACE(r);
    std::string out;
    {
      const CommitLock saving(dir.path(), CommitLock::Mode::kExclusive);
      ASSERT_TRUE(saving.held());
      EXPECT_EQ(RunCommand("timeout 0.5 " + std::string(LM_BINARY_DIR) + "/linemaker " + r + " --data '" + dir.path() +
                               "' 2>&1",
                           &out),
                124)
          << out;
      EXPECT_EQ(out, "");
    }
    EXPECT_EQ(RunLinemaker(r + " --data '" + dir.path() + "'", &out), 0) << out;
  }
}

}  // namespace
}  // namespace lm

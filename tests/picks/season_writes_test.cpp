// The records the Picks command writes: the spread in both copies of a game,
// a playoff slot's teams, refusals and failed writes with their reasons.
#include "picks/season_writes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/classic_season.h"
#include "support/file_size_limit.h"
#include "support/records.h"
#include "support/season_fixture.h"

namespace lm {
namespace {

using test::Bet;

// Members are destroyed in reverse order, so sched goes before the directory that holds its file.
// The regular game sits in two records, team 5's slot 4 (16 x 5 - 3 + 4 = 81) and team 10's slot 5
// (162), while the playoff game has only one, 504 + 8 + 2 = 514.
struct ScheduleDir {
  test::TempDir dir;
  SeasonFile sched;
  ScheduleDir() {
    test::SeasonFixture f;
    test::FixtureGame g = test::Played(6, 5, 10, true, 24, 100, 200, 1, 17, 90, 210, 2);
    g.homeSpread = 1000;
    f.Game(5, 4, g);
    f.Game(10, 5, g);
    f.PlayoffGame(20, 2, test::Played(20, 5, 10, true, 0, 0, 0, 0, 0, 0, 0, 0));
    f.WriteTo(dir);
    // The fixture must be on disk before this open, which asks for write access.
    EXPECT_TRUE(sched.Open(dir.path(), kScheduleFile, true));
  }
};

TEST(StoreSpread, BothCopiesGetTheSpreadAndKeepTheirResults) {
  ScheduleDir s;
  WeekGame game;
  game.home = 5, game.visitor = 10, game.homeSlot = 4, game.visitorSlot = 5;
  // Taken before the write as the baseline: comparing whole records afterwards shows that only the
  // spread changed, to -35 tenths or -3.5.
  const GameRecord homeCopy = s.sched.ReadGame(GameRecordNumber(5, 4));
  std::string error;
  ASSERT_TRUE(StoreSpread(s.sched, kClassicShape, game, 6, -35, &error)) << error;
  GameRecord want = homeCopy;
  want.homeSpread = -35;
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(5, 4)), want);
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(10, 5)), want);
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(10, 4)), GameRecord{});  // the slot next to it untouched

  // No teams or slots are set here; the week and playoffGame alone pick the record. A spread of 0
  // is a pick'em, distinct from 1000 for no line.
  WeekGame playoff;
  playoff.playoffGame = 2;
  ASSERT_TRUE(StoreSpread(s.sched, kClassicShape, playoff, 20, 0, &error)) << error;
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(20, 2)).homeSpread, 0);
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(20, 2)).home, 5);
}

TEST(StorePlayoffTeams, TheSlotGetsItsTeamsAndNoLine) {
  ScheduleDir s;
  std::string error;
  // The slot starts as all zeros, so the teams and the 1000 must both come from this call.
  ASSERT_TRUE(StorePlayoffTeams(s.sched, kClassicShape, 19, 3, 7, 8, &error)) << error;
  const GameRecord g = s.sched.ReadGame(PlayoffGameRecord(19, 3));
  EXPECT_EQ(g.visitor, 7);
  EXPECT_EQ(g.home, 8);
  EXPECT_EQ(g.homeSpread, 1000);
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(19, 2)), GameRecord{});
}

TEST(StoreSpread, AFileMadeReadOnlyIsRefusedWithItsReasonAndLeftAsItWas) {
  ScheduleDir s;
  WeekGame game;
  game.home = 5, game.visitor = 10, game.homeSlot = 4, game.visitorSlot = 5;
  const std::string before = s.dir.Read(kScheduleFile);
  // The file was opened for writing before its mode changes, so the refusal must reflect the mode
  // at the time of the write.
  ASSERT_EQ(::chmod(s.dir.File(kScheduleFile).c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(StoreSpread(s.sched, kClassicShape, game, 6, -35, &error));
  EXPECT_EQ(error, std::string("Cannot write SCHED96P.DAT: ") + std::strerror(EACCES));
  EXPECT_FALSE(StorePlayoffTeams(s.sched, kClassicShape, 19, 3, 7, 8, &error));
  EXPECT_EQ(s.dir.Read(kScheduleFile), before);
}

TEST(StoreBet, AFullDiskIsReported) {
  test::TempDir dir;
  SeasonFile bets;
  ASSERT_TRUE(bets.Open(dir.path(), kBetsFile, true, true)) << bets.error();
  std::string error;
  {
    // The limit comes after the open, so only the write meets it; exceeding a file size limit
    // gives EFBIG.
    const test::FileSizeLimit noRoom(0);
    EXPECT_FALSE(StoreBet(bets, 1, Bet({.week = 5, .betType = BetType::kTeam, .amount = 100}), &error));
  }
  EXPECT_EQ(error, std::string("Cannot write BETS96P.DAT: ") + std::strerror(EFBIG));
}

TEST(StorePick, NothingToWriteTouchesNoFile) {
  SeasonFile never;  // not even open
  std::string error;
  EXPECT_TRUE(StorePick(never, PickPlacement{}, &error));
  // With a record number set, the same unopened file now fails, so the success above came from
  // skipping the write.
  PickPlacement p;
  p.recordNumber = 1;
  EXPECT_FALSE(StorePick(never, p, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lm

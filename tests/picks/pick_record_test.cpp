// The records the Picks command writes: the week's bet total, bets as
// placed, the game's pick replaced, appended or withdrawn, and the spread in
// both copies of a game.
#include "support/classic_season.h"
#include "picks/pick_record.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "support/file_size_limit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/records.h"
#include "support/season_fixture.h"

namespace lm {
namespace {

using test::Bet;
using test::Pick;

// The types here are plain numbers: -1 is a team bet, 1 an under, 2 an over and 0 a deleted bet,
// whose 400 must not reach the week's sum.
TEST(WeekBetTotal, SumsTheWeeksBetsThatAreNotDeleted) {
  const std::vector<BetRecord> bets = {
      Bet({.week = 5, .betType = -1, .amount = 100}),  Bet({.week = 5, .betType = 1, .amount = 32750}),
      Bet({.week = 5, .betType = 0, .amount = 400}),   Bet({.week = 4, .betType = 2, .amount = 50}),
      Bet({.week = 5, .betType = 2, .amount = 32750}), Bet({.week = 6, .betType = -1, .amount = 7})};
  EXPECT_EQ(WeekBetTotal(bets, 5), 65600);  // past 16 bits
  EXPECT_EQ(WeekBetTotal(bets, 4), 50);
  EXPECT_EQ(WeekBetTotal(bets, 7), 0);
  EXPECT_EQ(WeekBetTotal({}, 5), 0);
}

TEST(Bets, TeamAndTotalsBetsAsPlaced) {
  // Home team 12, visitor 3, home spread -3.5, vig 10%.
  const BetRecord visitor = TeamBet(6, 12, 3, false, -3.5, 100, 100);
  EXPECT_EQ(visitor.betType, -1);
  EXPECT_EQ(visitor.team1, 3);
  EXPECT_EQ(visitor.team2, 12);
  // team1Home is 0 when team1 is the visitor, -1 when it is the home team and 1 for a totals bet,
  // where no team is picked.
  EXPECT_EQ(visitor.team1Home, 0);
  EXPECT_EQ(visitor.line, 35);
  EXPECT_EQ(visitor.amount, 100);
  // The vig is in tenths of a percent, so 100 is 10% and the 70 of the totals bets below is 7%.
  EXPECT_EQ(visitor.vig, 100);
  EXPECT_EQ(visitor.result, 0);
  EXPECT_EQ(visitor.team1Score, 0);
  const BetRecord home = TeamBet(6, 12, 3, true, -3.5, 100, 100);
  EXPECT_EQ(home.team1, 12);
  EXPECT_EQ(home.team1Home, -1);
  EXPECT_EQ(home.line, -35);
  const BetRecord under = TotalsBet(6, kUnderBet, 12, 3, 41.5, 0, 70);
  EXPECT_EQ(under.betType, 1);
  EXPECT_EQ(under.team1, 12);
  EXPECT_EQ(under.team2, 3);
  EXPECT_EQ(under.team1Home, 1);
  EXPECT_EQ(under.line, 415);
  EXPECT_EQ(under.amount, 0);
  EXPECT_EQ(under.vig, 70);
  EXPECT_EQ(TotalsBet(6, kOverBet, 12, 3, 41.5, 5, 70).betType, 2);
}

// The third value is the pick's side as stored: -1 for the home team and 0 for the visitor. NoPlay
// also passes 0, yet the record expected for it has side 1, so the placement must look at the
// first value, whether there is a play, before the side.
SidePlay HomePlay(int16_t line) { return {true, true, -1, line}; }
SidePlay VisitorPlay(int16_t line) { return {true, false, 0, line}; }
SidePlay NoPlay(int16_t homeLine) { return {false, false, 0, homeLine}; }

TEST(PlacePick, ReplacedAppendedOrWithdrawn) {
  // Home team 5, visitor 10, week 6. Records of other weeks and other games
  // stand before the game's own.
  const std::vector<PickRecord> earlier = {
      Pick({.week = 5, .pickSide = -1, .pickedTeam = 5, .otherTeam = 10, .line = -30}),
      Pick({.week = 6, .pickSide = 0, .pickedTeam = 7, .otherTeam = 8, .line = 20}),
      Pick({.week = 6,
            .pickSide = -1,
            .pickedTeam = 10,
            .otherTeam = 5,
            .line = -30,
            .pickedScore = 21,
            .otherScore = 21})};
  // The game's own records: the home team picked, the visitor, withdrawn.
  const PickRecord home = Pick({.week = 6, .pickSide = -1, .pickedTeam = 5, .otherTeam = 10, .line = -30});
  const PickRecord visitor = Pick({.week = 6, .pickSide = 0, .pickedTeam = 10, .otherTeam = 5, .line = 130});
  const PickRecord withdrawn = Pick({.week = 6, .pickSide = 1, .pickedTeam = 5, .otherTeam = 10, .line = -120});
  struct Case {
    const char* name;
    std::vector<PickRecord> picks;
    SidePlay side;
    int recordNumber;
    PickRecord record;
  } cases[] = {
      {"a first play is appended", {earlier[0], earlier[1]}, HomePlay(-30), 3, home},
      {"no play and no record: nothing", {earlier[0], earlier[1]}, NoPlay(-120), 0, withdrawn},
      {"the visitor picked replaces the record naming it", earlier, VisitorPlay(130), 3, visitor},
      {"the home team picked, found as the other team", earlier, HomePlay(-30), 3, home},
      {"a play lost: withdrawn, home team and visitor", earlier, NoPlay(-120), 3, withdrawn},
      {"a withdrawn record gets its play back", {withdrawn}, VisitorPlay(130), 1, visitor},
  };
  for (const Case& c : cases) {
    // The -1 is the lastYearStats flag switched on and 7 the games used. Both must turn up
    // unchanged in the record placed.
    const PickPlacement p = PlacePick(c.picks, 6, 5, 10, c.side, -1, 7);
    EXPECT_EQ(p.recordNumber, c.recordNumber) << c.name;
    if (p.recordNumber == 0) continue;
    PickRecord want = c.record;
    want.lastYearStats = -1;
    want.gamesUsed = 7;
    EXPECT_EQ(p.record, want) << c.name;  // scores back to 0 until graded again
  }
}

// A temporary season directory with its schedule file open, made afresh for each test so that no
// write carries over. dir is declared before sched, so it is built first and destroyed last, and
// the open file never outlives its directory.
struct ScheduleDir {
  test::TempDir dir;
  SeasonFile sched;
  ScheduleDir() {
    test::SeasonFixture f;
    test::FixtureGame g = test::Played(6, 5, 10, true, 24, 100, 200, 1, 17, 90, 210, 2);
    // The spread starts at 1000, the value a playoff slot without a line gets below, so a stored
    // -35 is a visible change.
    g.homeSpread = 1000;
    // A regular-season game is stored twice, once under each team: slot 4 of team 5 and slot 5 of
    // team 10. The WeekGame in the tests must name these same slots.
    f.Game(5, 4, g);
    f.Game(10, 5, g);
    f.PlayoffGame(20, 2, test::Played(20, 5, 10, true, 0, 0, 0, 0, 0, 0, 0, 0));
    f.WriteTo(dir);
    // A constructor cannot use ASSERT_TRUE, which returns from the function on failure, so a
    // failed open is recorded here and the test runs on.
    EXPECT_TRUE(sched.Open(dir.path(), kScheduleFile, true));
  }
};

TEST(StoreSpread, BothCopiesGetTheSpreadAndKeepTheirResults) {
  ScheduleDir s;
  WeekGame game;
  game.home = 5, game.visitor = 10, game.homeSlot = 4, game.visitorSlot = 5;
  // Read before the store, so that comparing whole records also catches a change to the teams,
  // scores or other results, not just a missing spread.
  const GameRecord homeCopy = s.sched.ReadGame(GameRecordNumber(5, 4));
  std::string error;
  ASSERT_TRUE(StoreSpread(s.sched, kClassicShape, game, 6, -35, &error)) << error;
  GameRecord want = homeCopy;
  want.homeSpread = -35;
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(5, 4)), want);
  // The visitor's copy can be held against the home team's because the fixture wrote the same game
  // to both. The spread stays the home team's in each, with no change of sign.
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(10, 5)), want);
  // Slot 4 of team 10 is where the write would land if the home team's slot were used for the
  // visitor too.
  EXPECT_EQ(s.sched.ReadGame(GameRecordNumber(10, 4)), GameRecord{});  // the slot next to it untouched

  // A playoff game is found by its week and game number alone, so the teams and slots stay unset.
  // A spread of 0 is a real line and must be stored as such.
  WeekGame playoff;
  playoff.playoffGame = 2;
  ASSERT_TRUE(StoreSpread(s.sched, kClassicShape, playoff, 20, 0, &error)) << error;
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(20, 2)).homeSpread, 0);
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(20, 2)).home, 5);
}

// The visitor comes before the home team in this call, the reverse of TeamBet and PlacePick, so 7
// is the visitor and 8 the home team.
TEST(StorePlayoffTeams, TheSlotGetsItsTeamsAndNoLine) {
  ScheduleDir s;
  std::string error;
  ASSERT_TRUE(StorePlayoffTeams(s.sched, kClassicShape, 19, 3, 7, 8, &error)) << error;
  const GameRecord g = s.sched.ReadGame(PlayoffGameRecord(19, 3));
  EXPECT_EQ(g.visitor, 7);
  EXPECT_EQ(g.home, 8);
  EXPECT_EQ(g.homeSpread, 1000);
  EXPECT_EQ(s.sched.ReadGame(PlayoffGameRecord(19, 2)), GameRecord{});
}

// The file is already open when its mode changes, and on POSIX systems a descriptor opened for
// writing keeps working after that. The refusal therefore has to come from a check made at the
// time of the store.
TEST(StoreSpread, AFileMadeReadOnlyIsRefusedWithItsReasonAndLeftAsItWas) {
  ScheduleDir s;
  WeekGame game;
  game.home = 5, game.visitor = 10, game.homeSlot = 4, game.visitorSlot = 5;
  const std::string before = s.dir.Read(kScheduleFile);
  ASSERT_EQ(::chmod(s.dir.File(kScheduleFile).c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(StoreSpread(s.sched, kClassicShape, game, 6, -35, &error));
  EXPECT_EQ(error, std::string("Cannot write SCHED96P.DAT: ") + std::strerror(EACCES));
  EXPECT_FALSE(StorePlayoffTeams(s.sched, kClassicShape, 19, 3, 7, 8, &error));
  EXPECT_EQ(s.dir.Read(kScheduleFile), before);
}

// A file size limit of 0 plays the full disk, so the reason reported is EFBIG, the error for a
// file growing past its limit, not the ENOSPC of a disk really out of room.
TEST(StoreBet, AFullDiskIsReported) {
  test::TempDir dir;
  SeasonFile bets;
  ASSERT_TRUE(bets.Open(dir.path(), kBetsFile, true, true)) << bets.error();
  std::string error;
  {
    // The limit lives only in this block. The file is opened before it and the message compared
    // after it, so only the store runs without room.
    const test::FileSizeLimit noRoom(0);
    EXPECT_FALSE(StoreBet(bets, 1, Bet({.week = 5, .betType = -1, .amount = 100}), &error));
  }
  EXPECT_EQ(error, std::string("Cannot write BETS96P.DAT: ") + std::strerror(EFBIG));
}

// A default placement has nothing to write and succeeds even on a file that was never opened, so
// callers can pass on a game without a pick as it is. Record number 1 does ask for a write, which
// must fail with a message.
TEST(StorePick, NothingToWriteTouchesNoFile) {
  SeasonFile never;  // not even open
  std::string error;
  EXPECT_TRUE(StorePick(never, PickPlacement{}, &error));
  PickPlacement p;
  p.recordNumber = 1;
  EXPECT_FALSE(StorePick(never, p, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lm

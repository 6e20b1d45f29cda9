// Records whose team numbers or week are out of range are no games, for
// every reader that goes through the game functions.
#include <gtest/gtest.h>

#include "support/classic_season.h"
#include "records/season_files.h"
#include "support/records.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

// A game with results (as far as HasResults looks).
GameRecord Game(int week, int visitor, int home) {
  GameRecord g = test::Scored(test::Game(week, visitor, home), 17, 24);
  g.visitorRushYards = 90;
  return g;
}

TEST(DamagedRecords, OutOfRangeTeamsOrWeeksAreNoGame) {
  struct Case {
    int week, visitor, home;
    bool game;
  };
  const Case cases[] = {
      {1, 1, 30, true},     {21, 30, 1, true}, {0, 1, 2, false},      {22, 1, 2, false}, {-1, 1, 2, false},
      {32767, 1, 2, false}, {5, 0, 2, false},  {5, 31, 2, false},     {5, -1, 2, false}, {5, 32767, 2, false},
      {5, 2, 0, false},     {5, 2, 31, false}, {5, 2, -32768, false}, {5, 7, 7, false},  // a team cannot play itself
      {0, 0, 0, false},  // a zeroed record, as a short file reads
  };
  for (const Case& c : cases) {
    const GameRecord g = Game(c.week, c.visitor, c.home);
    EXPECT_EQ(IsGame(kClassicShape, g), c.game) << c.week << " " << c.visitor << " " << c.home;
  }
  // Without a season's shape a record is judged by the largest season's:
  // 32 teams, 22 weeks.
  const Case largest[] = {
      {22, 32, 1, true},  {5, 31, 2, true},    {23, 1, 2, false}, {0, 1, 2, false},  {5, 33, 2, false},
      {5, 2, 33, false},  {5, 0, 2, false},    {5, 7, 7, false},  {0, 0, 0, false},  {-1, 1, 2, false},
  };
  for (const Case& c : largest) {
    const GameRecord g = Game(c.week, c.visitor, c.home);
    EXPECT_EQ(IsGame(g), c.game) << c.week << " " << c.visitor << " " << c.home;
    // Results of a record that is no game were never entered.
    EXPECT_EQ(HasResults(g), c.game) << c.week << " " << c.visitor << " " << c.home;
    TeamBlock slots{};
    slots[3] = g;
    EXPECT_EQ(FindGameSlot(slots, c.week), c.game ? 3 : -1) << c.week << " " << c.visitor << " " << c.home;
  }
}

TEST(DamagedRecords, FindGameSlotPassesOverADamagedCopyOnTheFile) {
  test::TempDir dir;
  dir.Write(kScheduleFile, std::string(515 * 24, '\0'));
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(dir.path(), kScheduleFile, true));
  // Team 4: slot 2 names team 31 in week 3, slot 3 is its real game of week 3.
  ASSERT_TRUE(sched.WriteGame(GameRecordNumber(4, 2), Game(3, 31, 4)));
  ASSERT_TRUE(sched.WriteGame(GameRecordNumber(4, 3), Game(3, 9, 4)));
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 4, 3), 3);
  // A zeroed block has no game in any week, not even "week 0".
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 5, 0), -1);
  EXPECT_EQ(OpponentOf(Game(3, 33, 4), 4), 0);  // no season has a team 33
}

}  // namespace
}  // namespace lm

// The on-screen clock, kept running from the program's key polls and timer
// waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"

namespace lm {
namespace {

struct ClockTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};
  std::string Shown() const { return con.Text(24, 70, 11); }
};

TEST_F(ClockTest, ShowsTheSystemTimePlusOneSecondAtOnce) {
  struct Case {
    int h, m, s;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {11, 59, 58, "11:59:59 am"}, {23, 59, 59, "12:00:00 am"}, {0, 0, 0, "12:00:01 am"},
      {12, 0, 0, "12:00:01 pm"},   {21, 5, 6, "09:05:07 pm"},   {9, 59, 59, "10:00:00 am"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    con.startTime = {1996, 9, 10, c.h, c.m, c.s};
    ScreenClock(kit, 24, 70, 0x4E, 1);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(test::AttrsAre(con, 24, 70, 24, 80, 0x4E));
  }
}

TEST_F(ClockTest, CountsOneSecondEvery18Ticks) {
  con.startTime = {1996, 9, 10, 11, 59, 58};
  ScreenClock(kit, 24, 70, 0x4E, 1);
  con.Wait(17).Wait(1).Wait(18 * 60);
  for (int i = 0; i < 17; ++i) ReadKey(kit);
  EXPECT_EQ(Shown(), "11:59:59 am");
  ReadKey(kit);
  EXPECT_EQ(Shown(), "12:00:00 pm");
  // Timer waits keep it going too.
  WaitTicks(kit, 18);
  EXPECT_EQ(Shown(), "12:00:01 pm");
  // Writing over the clock lasts until its next second.
  PrintAt(kit, "xxxxxxxxxxx", 24, 70, 0x07);
  WaitTicks(kit, 17);
  EXPECT_EQ(Shown(), "xxxxxxxxxxx");
  WaitTicks(kit, 1);
  EXPECT_EQ(Shown(), "12:00:02 pm");
  EXPECT_EQ(con.AttrAt(24, 70), 0x4E);
}

TEST_F(ClockTest, CarriesIntoTheNextDay) {
  con.startTime = {1996, 9, 10, 23, 59, 58};
  ScreenClock(kit, 1, 1, 0x07, 1);
  EXPECT_EQ(con.Text(1, 1, 11), "11:59:59 pm");
  WaitTicks(kit, 18);
  EXPECT_EQ(con.Text(1, 1, 11), "12:00:00 am");
  EXPECT_EQ(kit.clockHours, 0);
}

TEST_F(ClockTest, SwitchedOffItStopsAndLeavesItsText) {
  con.startTime = {1996, 9, 10, 8, 0, 0};
  ScreenClock(kit, 24, 70, 0x4E, 1);
  ScreenClock(kit, 24, 70, 0x4E, 0);
  WaitTicks(kit, 40);
  EXPECT_EQ(Shown(), "08:00:01 am");
  // Any other switch value does nothing.
  ScreenClock(kit, 3, 3, 0x4E, 2);
  EXPECT_FALSE(kit.clockOn);
  EXPECT_EQ(con.Text(3, 3, 11), std::string(11, ' '));

  // Switching on again re-reads the time, at the new position.
  ScreenClock(kit, 2, 5, 0x1F, 1);
  EXPECT_EQ(con.Text(2, 5, 11), "08:00:03 am");  // 40 ticks later, plus the one second
  WaitTicks(kit, 18);
  EXPECT_EQ(con.Text(2, 5, 11), "08:00:04 am");
  EXPECT_EQ(Shown(), "08:00:01 am");
}

TEST_F(ClockTest, ALongGapIsCaughtUpInOneStep) {
  con.startTime = {1996, 9, 10, 10, 0, 0};
  ScreenClock(kit, 24, 70, 0x4E, 1);
  EXPECT_EQ(ClockNextTick(kit), con.Ticks() + 18);
  con.tick += 18 * 3600 + 5;  // an hour of the clock's seconds and 5 ticks more
  ClockCatchUp(kit);
  EXPECT_EQ(Shown(), "11:00:01 am");
  EXPECT_EQ(ClockNextTick(kit), con.Ticks() + 13);
  con.tick += 12;
  ClockCatchUp(kit);
  EXPECT_EQ(Shown(), "11:00:01 am");
  con.tick += 1;
  ClockCatchUp(kit);
  EXPECT_EQ(Shown(), "11:00:02 am");
}

// A console whose tick count restarts at midnight, as the system timer's does.
struct MidnightConsole : ScriptedConsole {
  uint32_t now = 0;
  uint32_t Ticks() override { return now; }
};

TEST(Clock, KeepsCountingWhenTheTickCountRestartsAtMidnight) {
  MidnightConsole con;
  Kit kit{con};
  const auto perDay = static_cast<uint32_t>(86400 * kTicksPerSecond);
  con.startTime = {1996, 9, 10, 23, 59, 58};
  con.now = perDay - 10;
  ScreenClock(kit, 24, 70, 0x4E, 1);
  EXPECT_EQ(con.Text(24, 70, 11), "11:59:59 pm");
  con.now = 8;  // 18 ticks later, past midnight
  ClockCatchUp(kit);
  EXPECT_EQ(con.Text(24, 70, 11), "12:00:00 am");
  EXPECT_EQ(ClockNextTick(kit), 26u);
}

}  // namespace
}  // namespace lm

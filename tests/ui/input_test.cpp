// Keyboard, mouse, timer and sound services.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/screen_assert.h"
#include "ui/screen.h"

namespace lm {
namespace {

// Plays scripted keys, mouse events and pauses through the toolkit's input, timing and sound
// calls, then checks their results and what the console recorded. Queued events take effect as
// ReadKey polls them, so the mouse tests queue, poll, and only then ask for state. Time is the
// console's own tick counter, which lets waits, tones and tunes be checked to the exact tick.
struct InputTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};

  // ASSERT_TRUE needs a void function and returns only from this helper; on failure the calling
  // test is marked failed but carries on.
  void ResetMouse() { ASSERT_TRUE(MouseReset(kit)); }
};

TEST_F(InputTest, ReadKeyDeliversKeysAndEmptyPolls) {
  con.Type("a").Wait(1).Press(Key::Extended(scan::Up)).Alt('F');
  EXPECT_EQ(ReadKey(kit), Key::Char('a'));
  EXPECT_EQ(ReadKey(kit), Key());
  EXPECT_EQ(ReadKey(kit), Key::Extended(scan::Up));
  // The Alt state follows the polled key: Alt+F is already queued here but does not count until it
  // is read.
  EXPECT_FALSE(AltHeld(kit));
  EXPECT_EQ(ReadKey(kit), Key::Alt('F'));
  EXPECT_TRUE(AltHeld(kit));
}

TEST_F(InputTest, FlushKeysDropsTypeAhead) {
  con.Type("abc").Wait(1).Type("d");
  // The flush stops at the pause without using it up, so the next read is still empty and the d
  // typed after it survives.
  FlushKeys(kit);
  EXPECT_EQ(ReadKey(kit), Key());
  EXPECT_EQ(ReadKey(kit), Key::Char('d'));
}

TEST_F(InputTest, WithoutAMouseEveryMouseOperationReadsZero) {
  con.mouseAvailable = false;
  EXPECT_FALSE(MouseReset(kit));
  EXPECT_FALSE(kit.mousePresent);
  con.Click(5, 6);
  ReadKey(kit);
  ReadKey(kit);
  // Starting from 9 shows that each output is really set to zero and not just left alone.
  int x = 9, y = 9, b = 9, status = 9, count = 9;
  MouseGetState(kit, x, y, b);
  EXPECT_EQ(x + y + b, 0);
  MouseGetPress(kit, 1, status, count, x, y);
  EXPECT_EQ(status + count + x + y, 0);
  MouseLimitRect(kit, 2, 2, 3, 3);
  EXPECT_EQ(con.limitBottom, kScreenRows);
  const int hidden = kit.mouseHideCount;
  MouseHide(kit);
  EXPECT_EQ(kit.mouseHideCount, hidden);
}

TEST_F(InputTest, MouseStateAndPressCountsAreReportedOnce) {
  ResetMouse();
  con.Click(5, 6).Click(9, 10).MouseEvent(7, 8, kMouseRight);
  for (int i = 0; i < 5; ++i) ReadKey(kit);  // two clicks, then the right button held

  int x = 0, y = 0, b = 0;
  MouseGetState(kit, x, y, b);
  // x is the column and y the row, the reverse of the row, column order in which the script gives
  // the event.
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(b, kMouseRight);

  int status = 0, count = 0;
  MouseGetPress(kit, 1, status, count, x, y);
  // The status is the button held now, the right one, although the counts asked for are those of
  // button 1. The position is that of the last of its two presses.
  EXPECT_EQ(status, kMouseRight);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 9);
  MouseGetPress(kit, 1, status, count, x, y);
  EXPECT_EQ(count, 0);  // reported once

  // Each button keeps its own count, so reading button 1 has not cleared the right button's press.
  MouseGetPress(kit, 2, status, count, x, y);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 7);
  MouseGetPress(kit, 3, status, count, x, y);
  EXPECT_EQ(count, 0);
}

TEST_F(InputTest, MouseShowAndHideCount) {
  ResetMouse();
  EXPECT_EQ(kit.mouseHideCount, 1);  // hidden after reset
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 0);
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 0);  // an extra show does not bank a hide
  MouseHide(kit);
  // Hides add up: the count goes from 0 to 2, and one show brings it to 1, still hidden.
  MouseHide(kit);
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 1);
  // PrintAtCursor hides and shows again, also for empty text.
  MouseShow(kit);
  LocateCursor(kit, 1, 1);
  PrintAtCursor(kit, "", 0x07);
  EXPECT_EQ(kit.mouseHideCount, 0);
}

TEST_F(InputTest, MouseLimitsPositionAndPointer) {
  ResetMouse();
  MouseLimitRect(kit, 3, 4, 10, 20);
  EXPECT_EQ(con.limitTop, 3);
  EXPECT_EQ(con.limitRight, 20);
  // Row 1, column 1 lies outside the limits, whose top is 3 and left is 4, so the pointer lands on
  // that corner.
  MouseSetPos(kit, 1, 1);
  int x = 0, y = 0, b = 0;
  MouseGetState(kit, x, y, b);
  EXPECT_EQ(x, 4);  // kept inside the limits
  EXPECT_EQ(y, 3);

  MouseSetTextPointer(kit, -1, 5);
  EXPECT_EQ(kit.pointerFg, -1);
  EXPECT_EQ(kit.pointerBg, 5);
}

TEST_F(InputTest, WaitTicks) {
  // Zero and negative waits return at once; the clock must not move.
  for (int n : {0, -1, -300}) {
    WaitTicks(kit, n);
    EXPECT_EQ(con.tick, 0u) << n;
  }
  WaitTicks(kit, 5);
  EXPECT_EQ(con.tick, 5u);
  // Reading the clock must not advance it, or the differences measured below would be off.
  EXPECT_EQ(GetTicks(kit) - GetTicks(kit), 0u);
  const uint32_t t = GetTicks(kit);
  WaitTicks(kit, 2);
  EXPECT_EQ(GetTicks(kit) - t, 2u);
}

TEST_F(InputTest, Tone) {
  // 36 is below the lowest accepted frequency, so there is neither sound nor waiting; 37 is the
  // first that plays.
  Tone(kit, 36, 10);
  EXPECT_TRUE(con.speaker.empty());
  EXPECT_EQ(con.tick, 0u);
  Tone(kit, 37, 3);
  EXPECT_EQ(con.speaker, (std::vector<SpeakerEvent>{{37, 0}, {0, 3}}));
  // A tone of no length still switches the speaker on and off, both at tick 3.
  Tone(kit, 880, 0);
  EXPECT_EQ(con.speaker.size(), 4u);
  EXPECT_EQ(con.speaker[3], (SpeakerEvent{0, 3}));
}

TEST_F(InputTest, PlayTune) {
  struct Case {
    int n;
    std::vector<SpeakerEvent> events;
  };
  // Each event is a frequency and its tick. The first note starts at tick 1 because PlayTune waits
  // one tick first; tune 1 then sounds for five ticks and is off at 6. Notes follow each other
  // with no off event between them.
  const std::vector<Case> cases = {
      {0, {}},
      {11, {}},
      {-1, {}},
      {1, {{100, 1}, {0, 6}}},
      {5, {{1600, 1}, {0, 6}}},
      {6, {{659, 1}, {523, 2}, {659, 3}, {523, 4}, {0, 5}}},
      {9, {{200, 1}, {400, 2}, {800, 3}, {1600, 4}, {3200, 5}, {6400, 6}, {0, 7}}},
      {10, {{220, 1}, {330, 2}, {440, 3}, {660, 4}, {880, 5}, {1319, 6}, {1760, 7}, {0, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The expected ticks are absolute, so the clock goes back to zero for each tune.
    con.tick = 0;
    con.speaker.clear();
    PlayTune(kit, c.n);
    EXPECT_EQ(con.speaker, c.events);
    // Without a tune only the first tick's wait; otherwise it ends with the speaker off.
    EXPECT_EQ(con.tick, c.events.empty() ? 1u : c.events.back().tick);
  }
  // Tunes 7 and 8: ten and eight one-tick notes.
  for (auto [n, notes, first, last] : {std::tuple{7, 10, 300, 750}, std::tuple{8, 8, 1000, 1700}}) {
    con.tick = 0;
    con.speaker.clear();
    PlayTune(kit, n);
    ASSERT_EQ(con.speaker.size(), static_cast<size_t>(notes + 1));
    EXPECT_EQ(con.speaker.front().frequency, first);
    EXPECT_EQ(con.speaker[static_cast<size_t>(notes - 1)].frequency, last);
    // With the first note at tick 1, ten one-tick notes end at tick 11, which is notes + 1.
    EXPECT_EQ(con.speaker.back(), (SpeakerEvent{0, static_cast<uint32_t>(notes + 1)}));
  }
}

TEST_F(InputTest, NumLockState) {
  NumLockOn(kit);
  EXPECT_TRUE(kit.numLock);
  NumLockOff(kit);
  EXPECT_FALSE(kit.numLock);
}

}  // namespace
}  // namespace lm

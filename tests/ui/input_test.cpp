// Keyboard, mouse, timer and sound services.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"

namespace lm {
namespace {

// Members are built in declaration order, so con must stand before kit, which is constructed on
// it. A test scripts input on con, calls the services through kit, then checks what they returned
// and what con recorded.
struct InputTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};

  // A failed ASSERT leaves just this helper; the calling test carries on.
  void ResetMouse() { ASSERT_TRUE(MouseReset(kit)); }
};

TEST_F(InputTest, ReadKeyDeliversKeysAndEmptyPolls) {
  // Wait(1) makes one poll come back empty, which the second ReadKey sees as a default Key.
  con.Type("a").Wait(1).Press(Key::Extended(scan::Up)).Alt('F');
  EXPECT_EQ(ReadKey(kit), Key::Char('a'));
  EXPECT_EQ(ReadKey(kit), Key());
  EXPECT_EQ(ReadKey(kit), Key::Extended(scan::Up));
  // Alt+F is still waiting in the script here; AltHeld turns true once that key has been read.
  EXPECT_FALSE(AltHeld(kit));
  EXPECT_EQ(ReadKey(kit), Key::Alt('F'));
  EXPECT_TRUE(AltHeld(kit));
}

TEST_F(InputTest, FlushKeysDropsTypeAhead) {
  // The Wait parts what is already typed from what comes later: the flush drops a, b and c, the
  // next read finds nothing, and d survives.
  con.Type("abc").Wait(1).Type("d");
  FlushKeys(kit);
  EXPECT_EQ(ReadKey(kit), Key());
  EXPECT_EQ(ReadKey(kit), Key::Char('d'));
}

TEST_F(InputTest, WithoutAMouseEveryMouseOperationReadsZero) {
  con.mouseAvailable = false;
  EXPECT_FALSE(MouseReset(kit));
  EXPECT_FALSE(kit.mousePresent);
  // A click is two events, press and release, so two reads are needed to take it in.
  con.Click(5, 6);
  ReadKey(kit);
  ReadKey(kit);
  EXPECT_EQ(MousePointer(kit), PointerState{});
  EXPECT_EQ(MouseTakePresses(kit, kMouseLeft), ButtonPresses{});
  EXPECT_EQ(LookAtMouse(kit), ButtonPresses{});
  MouseLimitRect(kit, 2, 2, 3, 3);
  MouseMoveTo(kit, 20, 70);
  // With the flag set by hand the pointer shows 5,6, the place of the click. Had the limits been
  // taken it could not lie beyond row 3 and column 3, and the move would have changed it as well.
  kit.mousePresent = true;  // the limits and the move were not taken
  EXPECT_EQ(MousePointer(kit).row, 5);
  EXPECT_EQ(MousePointer(kit).col, 6);
  kit.mousePresent = false;
  const int hidden = kit.mouseHideCount;
  MouseHide(kit);
  EXPECT_EQ(kit.mouseHideCount, hidden);
}

TEST_F(InputTest, MouseStateAndPressCountsAreReportedOnce) {
  ResetMouse();
  con.Click(5, 6).Click(9, 10).MouseEvent(7, 8, kMouseRight);
  for (int i = 0; i < 5; ++i) ReadKey(kit);  // two clicks, then the right button held

  EXPECT_EQ(MousePointer(kit), (PointerState{7, 8, kMouseRight}));
  // The fields are the buttons held now, the number of presses, and the row and column of the last
  // one. Right is held although left is asked about, and 9,10 is the second click, not the
  // pointer's 7,8.
  EXPECT_EQ(MouseTakePresses(kit, kMouseLeft), (ButtonPresses{kMouseRight, 2, 9, 10}));
  EXPECT_EQ(MouseTakePresses(kit, kMouseLeft).count, 0);  // reported once
  EXPECT_EQ(MouseTakePresses(kit, kMouseRight), (ButtonPresses{kMouseRight, 1, 7, 8}));
  EXPECT_EQ(MouseTakePresses(kit, kMouseMiddle).count, 0);
}

TEST_F(InputTest, LookAtMouseGivesTheLastLeftPressOnceThenThePointer) {
  ResetMouse();
  con.MouseEvent(5, 6, kMouseLeft).MouseEvent(8, 9, kKeepButtons);
  ReadEvent(kit);
  ReadEvent(kit);  // pressed at 5,6 and dragged to 8,9
  // A waiting press wins over the pointer and gives the place where it happened, so a drag that
  // follows does not shift it. With the press taken, the second call has count 0 and the pointer's
  // 8,9.
  EXPECT_EQ(LookAtMouse(kit), (ButtonPresses{kMouseLeft, 1, 5, 6}));
  EXPECT_EQ(LookAtMouse(kit), (ButtonPresses{kMouseLeft, 0, 8, 9}));
}

TEST_F(InputTest, ReadEventFeedsTheMouseAndReadKeyDropsIt) {
  ResetMouse();
  con.MouseEvent(4, 30, kMouseLeft).Type("x");
  const Event press = ReadEvent(kit);
  ASSERT_TRUE(press.IsMouse());
  EXPECT_EQ(press.mouse().kind, MouseEvent::Kind::Press);
  EXPECT_EQ(MousePointer(kit), (PointerState{4, 30, kMouseLeft}));
  EXPECT_EQ(ReadKey(kit), Key::Char('x'));
  // Buttons given as 0 let go of the left button, which the script has held since the press above.
  con.MouseEvent(6, 31, 0);
  EXPECT_EQ(ReadKey(kit), Key());  // a mouse event is no key, but it is taken
  EXPECT_EQ(MousePointer(kit), (PointerState{6, 31, 0}));
}

TEST_F(InputTest, MouseShowAndHideCount) {
  ResetMouse();
  EXPECT_EQ(kit.mouseHideCount, 1);  // hidden after reset
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 0);
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 0);  // an extra show does not bank a hide
  MouseHide(kit);
  MouseHide(kit);
  // Two hides need two shows: the count goes 0, 1, 2 and one show brings it back to 1, still
  // hidden.
  MouseShow(kit);
  EXPECT_EQ(kit.mouseHideCount, 1);
  // PrintAtCursor hides and shows again, also for empty text.
  MouseShow(kit);
  LocateCursor(kit, 1, 1);
  PrintAtCursor(kit, "", 0x07);
  EXPECT_EQ(kit.mouseHideCount, 0);
}

TEST_F(InputTest, MouseLimitsAndPosition) {
  ResetMouse();
  MouseLimitRect(kit, 3, 4, 10, 20);
  MouseMoveTo(kit, 1, 1);
  EXPECT_EQ(MousePointer(kit).col, 4);  // kept inside the limits
  EXPECT_EQ(MousePointer(kit).row, 3);
  // The limits are rows 3 to 10 and columns 4 to 20, so 25,80 is pulled to 10,20 while 5,6 passes
  // unchanged.
  con.MouseEvent(25, 80, kKeepButtons).MouseEvent(5, 6, kKeepButtons);
  ReadEvent(kit);
  EXPECT_EQ(MousePointer(kit).row, 10);  // the events too
  EXPECT_EQ(MousePointer(kit).col, 20);
  ReadEvent(kit);
  EXPECT_EQ(MousePointer(kit).row, 5);
  EXPECT_EQ(MousePointer(kit).col, 6);
}

TEST_F(InputTest, WaitTicks) {
  // Zero and negative counts return at once, without letting a tick pass.
  for (int n : {0, -1, -300}) {
    WaitTicks(kit, n);
    EXPECT_EQ(con.tick, 0u) << n;
  }
  WaitTicks(kit, 5);
  EXPECT_EQ(con.tick, 5u);
  // Reading the clock does not move it; the scripted tick advances by waiting.
  EXPECT_EQ(GetTicks(kit) - GetTicks(kit), 0u);
  const uint32_t t = GetTicks(kit);
  WaitTicks(kit, 2);
  EXPECT_EQ(GetTicks(kit) - t, 2u);
}

TEST_F(InputTest, Tone) {
  // 36 is too low to sound, and the call does not wait its 10 ticks either; 37 below does sound.
  Tone(kit, 36, 10);
  EXPECT_TRUE(con.speaker.empty());
  EXPECT_EQ(con.tick, 0u);
  Tone(kit, 37, 3);
  // Pairs are frequency and tick: on at tick 0, off (frequency 0) at tick 3.
  EXPECT_EQ(con.speaker, (std::vector<SpeakerEvent>{{37, 0}, {0, 3}}));
  // A tone of no length still switches the speaker on and off, both at tick 3, which makes four
  // events in all.
  Tone(kit, 880, 0);
  EXPECT_EQ(con.speaker.size(), 4u);
  EXPECT_EQ(con.speaker[3], (SpeakerEvent{0, 3}));
}

TEST_F(InputTest, PlayTune) {
  struct Case {
    int n;
    std::vector<SpeakerEvent> events;
  };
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
    // The cases share one console, so clock and speaker record go back to the start; the expected
    // ticks count from 0.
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
    // One event for each note and one for the final off. It is an ASSERT because the lines below
    // index into the vector.
    ASSERT_EQ(con.speaker.size(), static_cast<size_t>(notes + 1));
    EXPECT_EQ(con.speaker.front().frequency, first);
    EXPECT_EQ(con.speaker[static_cast<size_t>(notes - 1)].frequency, last);
    // The first note starts at tick 1, so ten one-tick notes end at tick 11.
    EXPECT_EQ(con.speaker.back(), (SpeakerEvent{0, static_cast<uint32_t>(notes + 1)}));
  }
}

}  // namespace
}  // namespace lm

/*
 * Feeds hand-made mouse events straight into a MouseTracker, with no console, and checks the
 * pointer, held buttons and press counts it derives from them. Feed updates all three together;
 * Pointer reads the state without changing it, while TakePresses also clears the count it reports.
 * Order matters, since an event that does not say which buttons are held is judged against those
 * before it.
 */
#include "ui/mouse_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

// buttons is the full set held, and the default -1 means the event does not say; 0 says that none
// is.
MouseEvent M(MouseEvent::Kind kind, int row, int col, int button, int buttons = -1) {
  return {kind, row, col, button, buttons};
}

constexpr auto kPress = MouseEvent::Kind::Press;
constexpr auto kRelease = MouseEvent::Kind::Release;
constexpr auto kMove = MouseEvent::Kind::Move;

TEST(MouseTracker, KeepsTheHeldButtonsFromEventsThatDoNotSayThem) {
  // A terminal reports presses and releases without the buttons held; a
  // release of the older form lets go of them all; a move may say them.
  struct Case {
    const char* name;
    std::vector<MouseEvent> events;
    // The buttons Pointer() must report after the last event.
    int held;
  };
  const Case cases[] = {
      {"a press holds its button", {M(kPress, 3, 3, kMouseLeft)}, kMouseLeft},
      {"two presses hold both", {M(kPress, 3, 3, kMouseLeft), M(kPress, 3, 3, kMouseRight)}, kMouseLeft | kMouseRight},
      {"a release of one keeps the other",
       {M(kPress, 3, 3, kMouseLeft), M(kPress, 3, 3, kMouseRight), M(kRelease, 3, 3, kMouseLeft)},
       kMouseRight},
      {"a release of none lets go of all",
       {M(kPress, 3, 3, kMouseLeft), M(kPress, 3, 3, kMouseRight), M(kRelease, 3, 3, 0)},
       0},
      {"a move without buttons keeps them", {M(kPress, 3, 3, kMouseMiddle), M(kMove, 4, 4, 0)}, kMouseMiddle},
      {"a move saying the buttons sets them", {M(kPress, 3, 3, kMouseLeft), M(kMove, 4, 4, 0, 0)}, 0},
      {"an event saying the buttons wins",
       {M(kPress, 3, 3, kMouseLeft, kMouseLeft | kMouseRight)},
       kMouseLeft | kMouseRight},
  };
  for (const Case& c : cases) {
    // A new tracker for each case, as held buttons would carry over.
    MouseTracker t;
    for (const MouseEvent& e : c.events) t.Feed(e);
    EXPECT_EQ(t.Pointer().buttons, c.held) << c.name;
  }
}

TEST(MouseTracker, CountsPressesPerButtonUntilTaken) {
  MouseTracker t;
  t.Feed(M(kPress, 2, 5, kMouseLeft));
  t.Feed(M(kRelease, 2, 5, kMouseLeft));
  t.Feed(M(kPress, 7, 9, kMouseLeft | kMouseRight));  // both at once: one press each
  t.Feed(M(kMove, 8, 10, 0));
  // The second left press was at 7,9; the later move to 8,10 shifts the pointer but not the place
  // of the press.
  EXPECT_EQ(t.TakePresses(kMouseLeft), (ButtonPresses{kMouseLeft | kMouseRight, 2, 7, 9}));
  // Taking clears the count, while the place of the last press stays.
  EXPECT_EQ(t.TakePresses(kMouseLeft), (ButtonPresses{kMouseLeft | kMouseRight, 0, 7, 9}));
  EXPECT_EQ(t.TakePresses(kMouseRight).count, 1);
  EXPECT_EQ(t.TakePresses(kMouseMiddle).count, 0);
  EXPECT_EQ(t.TakePresses(3), (ButtonPresses{kMouseLeft | kMouseRight, 0, 0, 0}));  // not one button
  EXPECT_EQ(t.Pointer(), (PointerState{8, 10, kMouseLeft | kMouseRight}));
}

TEST(MouseTracker, ConfinesThePointerAndResetFreesIt) {
  MouseTracker t;
  // Rows 5 to 8 and columns 10 to 12, so a press at 1,80 lands on 5,12 and the move to 25,1 on
  // 8,10.
  t.Confine(5, 10, 8, 12);
  t.Feed(M(kPress, 1, 80, kMouseLeft));
  EXPECT_EQ(t.Pointer(), (PointerState{5, 12, kMouseLeft}));
  EXPECT_EQ(t.TakePresses(kMouseLeft).row, 5);  // the press where the pointer was kept
  t.MoveTo(25, 1);
  EXPECT_EQ(t.Pointer().row, 8);
  EXPECT_EQ(t.Pointer().col, 10);
  t.Confine(0, 0, 99, 99);  // beyond the screen: the screen's edges hold
  t.Feed(M(kMove, 30, 90, 0, 0));
  EXPECT_EQ(t.Pointer().row, kScreenRows);
  EXPECT_EQ(t.Pointer().col, kScreenCols);
  // Pressing away from 13,40 lets the reset show its work: the pointer moves there and the press
  // is forgotten, yet the button stays held.
  t.Feed(M(kPress, 3, 3, kMouseRight));
  t.Reset();
  EXPECT_EQ(t.Pointer(), (PointerState{13, 40, kMouseRight}));  // buttons still held
  EXPECT_EQ(t.TakePresses(kMouseRight).count, 0);
  t.Feed(M(kMove, 25, 80, 0));
  EXPECT_EQ(t.Pointer().row, 25);
}

}  // namespace
}  // namespace lm

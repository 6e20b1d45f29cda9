// The framed window, the centred box and the key wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {
namespace {

struct WindowsTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};
  ColourSet colours;

  WindowsTest() {
    for (int i = 0; i < kScreenCells; ++i)
      con.cells[static_cast<size_t>(i)] = Cell{static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(0x20 + i % 7)};
  }
};

TEST_F(WindowsTest, FramedWindowDrawsFrameAndShadowAndRestoresWhatItCovered) {
  const auto before = con.cells;
  colours.boxAttr = 0x1E;
  FramedWindow(kit, 5, 10, 8, 20, colours, -1);
  EXPECT_TEXT_AT(con, 5, 10, {"╔═════════╗", "║         ║", "║         ║", "╚═════════╝"});
  EXPECT_TRUE(test::AttrsAre(con, 5, 10, 8, 20, 0x1E));
  // Shadow: two columns right of the window from its second row, and one row
  // below from its third column; characters stay.
  EXPECT_TRUE(test::AttrsAre(con, 6, 21, 9, 22, 8));
  EXPECT_TRUE(test::AttrsAre(con, 9, 12, 9, 22, 8));
  EXPECT_EQ(con.At(6, 21).ch, before[5 * 80 + 20].ch);
  EXPECT_EQ(con.At(5, 21), before[4 * 80 + 20]);  // top-right is not shadowed
  EXPECT_EQ(con.At(9, 11), before[8 * 80 + 10]);
  EXPECT_EQ(con.At(9, 10), before[8 * 80 + 9]);
  EXPECT_EQ(con.At(5, 23), before[4 * 80 + 22]);

  PrintAt(kit, "inside", 6, 11, 0x1F);
  FramedWindow(kit, 5, 10, 8, 20, colours, 0);
  EXPECT_EQ(con.cells, before);
  EXPECT_FALSE(kit.windowOpen);
  // A second close has nothing to restore.
  PrintAt(kit, "later", 6, 11, 0x1F);
  const auto later = con.cells;
  FramedWindow(kit, 5, 10, 8, 20, colours, 0);
  EXPECT_EQ(con.cells, later);
}

TEST_F(WindowsTest, FramedWindowAndCentredBoxMayBeOpenTogether) {
  const auto before = con.cells;
  FramedWindow(kit, 3, 5, 15, 60, colours, 1);
  LocateCursor(kit, 10, 1);
  CentredBox(kit, 1, 20, colours);
  CentredBox(kit, 0, 0, colours);
  FramedWindow(kit, 3, 5, 15, 60, colours, 0);
  EXPECT_EQ(con.cells, before);
}

TEST_F(WindowsTest, CentredBoxGeometry) {
  struct Case {
    int row, lines, width;
    int left, right, bottom;
  };
  const std::vector<Case> cases = {
      {5, 3, 52, 12, 67, 9},  // rows 5..9, columns 12..67, shadow to 69
      {8, 1, 19, 29, 51, 10},
      {2, 2, 28, 24, 55, 5},
      {20, 5, 30, 23, 56, 22},  // cut to rows 20..22, one interior line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ScriptedConsole fresh;
    con.cells = fresh.cells;
    colours.boxAttr = 0x4F;
    LocateCursor(kit, c.row, 40);
    CentredBox(kit, c.lines, c.width, colours);
    const int width = c.right - c.left + 1;
    ASSERT_EQ(width, c.width + 4);
    EXPECT_EQ(
        con.Text(c.row, c.left, width), "╔" + [&] {
          std::string s;
          for (int i = 0; i < c.width + 2; ++i) s += "═";
          return s;
        }() + "╗");
    for (int r = c.row + 1; r < c.bottom; ++r)
      EXPECT_EQ(con.Text(r, c.left, width), "║" + std::string(static_cast<size_t>(c.width + 2), ' ') + "║");
    EXPECT_EQ(con.Text(c.bottom, c.left, 1), "╚");
    EXPECT_EQ(con.Text(c.bottom, c.right, 1), "╝");
    EXPECT_TRUE(test::AttrsAre(con, c.row, c.left, c.bottom, c.right, 0x4F));
    EXPECT_EQ(con.AttrAt(c.row, c.left - 1), 0x07);
    EXPECT_EQ(con.AttrAt(c.row, c.right + 1), 0x07);
    EXPECT_TRUE(test::AttrsAre(con, c.row + 1, c.right + 1, c.bottom, c.right + 2, 8));
    EXPECT_TRUE(test::AttrsAre(con, c.bottom + 1, c.left + 2, c.bottom + 1, c.right + 2, 8));
    EXPECT_EQ(con.AttrAt(c.bottom + 1, c.left + 1), 0x07);
    EXPECT_EQ(con.AttrAt(c.bottom + 2, c.left + 2), 0x07);
    EXPECT_EQ(CursorRow(kit), c.row + 1);
    EXPECT_EQ(CursorCol(kit), c.left + 2);
    CentredBox(kit, 0, 0, colours);
    EXPECT_EQ(con.cells, fresh.cells);
  }
}

TEST_F(WindowsTest, ClosingACentredBoxWhenNoneIsOpenChangesNothing) {
  const auto before = con.cells;
  LocateCursor(kit, 4, 4);
  CentredBox(kit, 0, 30, colours);
  EXPECT_EQ(con.cells, before);
  EXPECT_EQ(CursorRow(kit), 4);
  // Open and close, then close again after the screen changed.
  CentredBox(kit, 2, 10, colours);
  CentredBox(kit, 0, 0, colours);
  PrintAt(kit, "new", 5, 30, 0x70);
  const auto after = con.cells;
  CentredBox(kit, 0, 0, colours);
  EXPECT_EQ(con.cells, after);
}

TEST_F(WindowsTest, WaitForKeyReturnsOnAKey) {
  con.Wait(3).Type("x").Type("y");
  WaitForKey(kit, colours);
  EXPECT_EQ(con.PendingEvents(), 1u);  // the x was taken and discarded
  EXPECT_EQ(con.tick, 3u);
}

TEST_F(WindowsTest, WaitForKeyReturnsAtOnceWhileAButtonIsHeld) {
  MouseReset(kit);
  con.MouseEvent(4, 4, kMouseLeft).Wait(5);
  WaitForKey(kit, colours);
  EXPECT_EQ(con.tick, 0u);
  // The button is still held from the press: the next wait ends after one
  // empty poll.
  WaitForKey(kit, colours);
  EXPECT_EQ(con.tick, 1u);
  EXPECT_EQ(con.PendingEvents(), 1u);
}

TEST_F(WindowsTest, WaitForKeyOffersKeysToTheHotKeyCheckFirst) {
  std::vector<Key> offered;
  kit.checkHotKeys = [&](Key& k) {
    if (!k.empty()) offered.push_back(k);
    if (k.IsExtended(scan::F1)) k.clear();  // served: the wait goes on
  };
  con.Press(Key::Extended(scan::F1)).Wait(2).Type("qr");
  WaitForKey(kit, colours);
  EXPECT_EQ(offered, (std::vector<Key>{Key::Extended(scan::F1), Key::Char('q')}));
  EXPECT_EQ(con.PendingEvents(), 1u);
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// The shadow's band right of a box is drawn only when it fits on the
// screen; without it the bottom shadow stops under the box's right border.
// Shadows never run on into the next row.
TEST_F(WindowsTest, DrawShadowDropsTheBandThatWouldNotFit) {
  struct Case {
    int right;
    bool band;
    int bottomEnd;  // last column of the shadow below the box
  };
  for (const Case c : {Case{76, true, 78}, Case{78, true, 80}, Case{79, false, 79}, Case{80, false, 80}}) {
    for (int i = 0; i < kScreenCells; ++i) con.cells[static_cast<size_t>(i)].attr = 0x17;
    DrawShadow(kit, 3, 60, 6, c.right);
    for (int r = 4; r <= 6; ++r)
      for (int col = c.right + 1; col <= std::min(c.right + 2, 80); ++col)
        EXPECT_EQ(con.AttrAt(r, col), c.band ? 8 : 0x17) << "right " << c.right << " row " << r << " col " << col;
    EXPECT_TRUE(test::AttrsAre(con, 7, 62, 7, c.bottomEnd, 8)) << "right " << c.right;
    if (c.bottomEnd < 80) {
      EXPECT_EQ(con.AttrAt(7, c.bottomEnd + 1), 0x17) << "right " << c.right;
    }
    EXPECT_EQ(con.AttrAt(7, 61), 0x17);
    if (c.right < 80) {
      EXPECT_EQ(con.AttrAt(3, c.right + 1), 0x17) << "the top row is not shadowed";
    }
    for (int r = 4; r <= 8; ++r) EXPECT_EQ(con.AttrAt(r, 1), 0x17) << "ran on into row " << r;
  }
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

TEST_F(WindowsTest, ABoxSetAsideCanStillBeClosedAfterAnotherBox) {
  const auto before = con.cells;
  LocateCursor(kit, 5, 1);
  CentredBox(kit, 2, 30, colours);
  PrintAtCursor(kit, "caller", 0x1F);
  const auto withCallers = con.cells;
  SavedCentredBox caller = SetCentredBoxAside(kit);
  EXPECT_FALSE(kit.boxOpen);
  LocateCursor(kit, 6, 1);
  CentredBox(kit, 1, 19, colours);  // over the caller's box
  EXPECT_NE(con.cells, withCallers);
  CentredBox(kit, 0, 0, colours);
  EXPECT_EQ(con.cells, withCallers);
  CentredBox(kit, 0, 0, colours);  // nothing open: nothing restored
  EXPECT_EQ(con.cells, withCallers);
  PutCentredBoxBack(kit, std::move(caller));
  EXPECT_TRUE(kit.boxOpen);
  CentredBox(kit, 0, 0, colours);
  EXPECT_EQ(con.cells, before);
}

}  // namespace
}  // namespace lm

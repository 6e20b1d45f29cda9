// Writing text and the rectangle operations on the scripted console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/screen.h"

namespace lm {
namespace {

// Each test gets a fresh console and a Kit bound to it: the test calls the screen functions
// through kit, then reads characters, attributes and cursor back from con. con has to be declared
// before kit, because members are built in declaration order and kit is built from con.
struct ScreenTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};

  // Fills the screen with a pattern of characters and attributes so that
  // writes which touch the wrong cells show.
  void Pattern() {
    // Attributes stay in 0..199, so 255 never occurs in the pattern;
    // PaintRectWrites255AsAnAttribute depends on that to tell painted cells from the rest.
    for (int i = 0; i < kScreenCells; ++i)
      con.cells[static_cast<size_t>(i)] = Cell{static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i % 200)};
  }
};

TEST_F(ScreenTest, TextRunsOnIntoTheNextRowAndStopsAtTheLastCell) {
  // Columns 75..80 hold six characters, so "6789" lands in row 4, columns 1..4, and (4, 5) must
  // stay blank.
  PrintAt(kit, "0123456789", 3, 75, 0x1E);
  EXPECT_EQ(con.Text(3, 75, 6), "012345");
  EXPECT_EQ(con.Text(4, 1, 4), "6789");
  EXPECT_EQ(con.Text(4, 5, 1), " ");
  EXPECT_TRUE(test::AttrsAre(con, 3, 75, 3, 80, 0x1E));
  EXPECT_TRUE(test::AttrsAre(con, 4, 1, 4, 4, 0x1E));
  EXPECT_EQ(con.AttrAt(4, 5), 0x07);

  // Only columns 77..80 are left on the last row, so "EFGH" is dropped.
  PrintAt(kit, "ABCDEFGH", 25, 77, 0x70);
  EXPECT_EQ(con.Text(25, 77, 4), "ABCD");
  EXPECT_EQ(con.AttrAt(25, 80), 0x70);
  // Nothing wraps round to the top of the screen or lands past the cells.
  EXPECT_EQ(con.Text(1, 1, 4), "    ");
  EXPECT_EQ(con.cursorRow, 1);
  EXPECT_EQ(con.cursorCol, 1);
}

TEST_F(ScreenTest, WritingOperationsDoNotMoveTheCursor) {
  LocateCursor(kit, 5, 10);
  PrintAtCursor(kit, "hello", 0x17);
  // The cursor is still at (5, 10) after "hello", so "HE" overwrites its first two letters and
  // gives "HEllo".
  PrintAtCursorNoMouse(kit, "HE", 0x17);
  PrintAt(kit, "x", 20, 20, 0x17);
  DrawBox(kit, 10, 10, 14, 30, 1, 0x17);
  EXPECT_EQ(CursorRow(kit), 5);
  EXPECT_EQ(CursorCol(kit), 10);
  EXPECT_EQ(con.Text(5, 10, 5), "HEllo");
}

// Every writing operation that takes attribute 255 writes characters only.
TEST_F(ScreenTest, Attribute255WritesCharactersOnly) {
  struct Case {
    const char* name;
    void (*write)(Kit&);
    int row, col;
    std::string text;
    // Length in cells, kept apart from text.size(): a bullet is one cell but three bytes in UTF-8.
    int length;
  };
  const std::vector<Case> cases = {
      {"PrintAtCursor",
       [](Kit& k) {
         LocateCursor(k, 2, 3);
         PrintAtCursor(k, "ab", 255);
       },
       2, 3, "ab", 2},
      {"PrintAtCursorNoMouse",
       [](Kit& k) {
         LocateCursor(k, 2, 3);
         PrintAtCursorNoMouse(k, "ab", 255);
       },
       2, 3, "ab", 2},
      {"PrintAt", [](Kit& k) { PrintAt(k, "ab", 7, 9, 255); }, 7, 9, "ab", 2},
      {"PrintAtMode", [](Kit& k) { PrintAtMode(k, "ab", 255, 3, 7, 9); }, 7, 9, "ab", 2},
      {"PrintListWindow",
       [](Kit& k) {
         // The list window's top left corner is the cursor position, so the cursor has to be
         // placed first.
         LocateCursor(k, 7, 9);
         PrintListWindow(k, {"ab"}, 0, 1, 1, 2, 255, -1);
       },
       7, 9, "ab", 2},
      {"ClearRect", [](Kit& k) { ClearRect(k, 7, 9, 7, 10, 255); }, 7, 9, "  ", 2},
      {"DrawBox", [](Kit& k) { DrawBox(k, 7, 9, 9, 11, 7, 255); }, 7, 9, "\u2022\u2022\u2022", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled for each case, or characters left by an earlier case at the same position could
    // make a later one pass.
    Pattern();
    const auto before = con.cells;
    c.write(kit);
    // ASSERT rather than EXPECT: one wrong attribute ends the test instead of reporting a failure
    // for cell after cell.
    for (int i = 0; i < kScreenCells; ++i)
      ASSERT_EQ(con.cells[static_cast<size_t>(i)].attr, before[static_cast<size_t>(i)].attr) << "cell " << i;
    EXPECT_EQ(con.Text(c.row, c.col, c.length), c.text);
  }
}

TEST_F(ScreenTest, PaintRectWrites255AsAnAttribute) {
  Pattern();
  const std::string row4 = con.RowBytes(4);
  PaintRect(kit, 3, 2, 5, 6, 255);
  EXPECT_TRUE(test::AttrsAre(con, 3, 2, 5, 6, 255));
  EXPECT_EQ(con.RowBytes(4), row4);  // characters unchanged
  // The cells just right of the rectangle and just above its first column keep their pattern
  // values, 166 and 81.
  EXPECT_NE(con.AttrAt(3, 7), 255);
  EXPECT_NE(con.AttrAt(2, 2), 255);
}

TEST_F(ScreenTest, PrintAtModeWritesOnlyForKnownModes) {
  struct Case {
    int mode;
    bool writes;
  };
  // The modes that write here are 1..3 and -1..-11; both neighbours of each range, and 255, write
  // nothing. -0 is the integer 0, so that entry repeats the 0 case.
  const std::vector<Case> cases = {
      {1, true},  {2, true},   {3, true},   {0, false},   {4, false},  {-12, false}, {-3, true},
      {-1, true}, {-2, true},  {-4, true},  {-5, true},   {-6, true},  {-7, true},   {-8, true},
      {-9, true}, {-10, true}, {-11, true}, {-13, false}, {-0, false}, {255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ClearRect(kit, 1, 1, 25, 80, 0x07);
    // Three columns are left from 78, so "mod" ends row 12 and "e" starts row 13: the modes that
    // write run on just as PrintAt does.
    PrintAtMode(kit, "mode", 0x4F, c.mode, 12, 78);
    if (c.writes) {
      EXPECT_EQ(con.Text(12, 78, 3), "mod");
      EXPECT_EQ(con.Text(13, 1, 1), "e");
      EXPECT_EQ(con.AttrAt(13, 1), 0x4F);
    } else {
      EXPECT_EQ(con.ScreenText(), ScriptedConsole().ScreenText());
      EXPECT_TRUE(test::AttrsAre(con, 1, 1, 25, 80, 0x07));
    }
  }
}

TEST_F(ScreenTest, PrintListWindowShowsAWindowOfEachElement) {
  const std::vector<std::string> table = {"unused", "Dallas", "NY", "Philadelphia", ""};
  Pattern();
  LocateCursor(kit, 10, 20);
  // Elements 1..4, characters 3..7 of each, padded to 5.
  PrintListWindow(kit, table, 1, 4, 3, 5, 0x1F, -1);
  // "Dallas" from its third character is "llas" plus one blank; "NY" ends before the third
  // character and "" has none, so both give five blanks. The padding has to be written, since the
  // pattern lies underneath.
  EXPECT_TEXT_AT(con, 10, 20, {"llas ", "     ", "ilade", "     "});
  EXPECT_TRUE(test::AttrsAre(con, 10, 20, 13, 24, 0x1F));
  // Cells around the window are untouched.
  EXPECT_NE(con.AttrAt(10, 25), 0x1F);
  EXPECT_NE(con.AttrAt(14, 20), 0x1F);
  EXPECT_NE(con.AttrAt(10, 19), 0x1F);
  EXPECT_EQ(CursorRow(kit), 10);
}

TEST_F(ScreenTest, ClearRectAndDrawBoxStyles) {
  struct Case {
    int style;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {1, {"┌───┐", "│xxx│", "└───┘"}}, {2, {"╔═══╗", "║xxx║", "╚═══╝"}}, {3, {"╒═══╕", "│xxx│", "╘═══╛"}},
      {4, {"╓───╖", "║xxx║", "╙───╜"}}, {7, {"•••••", "•xxx•", "•••••"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ClearRect(kit, 1, 1, 25, 80, 0x07);
    // The y cells lie where the side borders and corners go and must be replaced; the x cells
    // inside must survive, as must attribute 0x07 there.
    for (int r = 5; r <= 7; ++r) PrintAt(kit, "yxxxy", r, 10, 0x07);
    DrawBox(kit, 5, 10, 7, 14, c.style, 0x2E);
    EXPECT_TEXT_AT(con, 5, 10, c.rows);
    EXPECT_TRUE(test::AttrsAre(con, 5, 10, 5, 14, 0x2E));
    EXPECT_TRUE(test::AttrsAre(con, 6, 11, 6, 13, 0x07));  // inside untouched
    EXPECT_EQ(con.AttrAt(6, 10), 0x2E);
    EXPECT_EQ(con.AttrAt(6, 14), 0x2E);
    EXPECT_EQ(con.Text(5, 15, 1), " ");
  }
  // The style 7 box of the last case is still on the screen; clearing two of its three x cells
  // leaves the third.
  ClearRect(kit, 6, 11, 6, 12, 0x61);
  EXPECT_EQ(con.Text(6, 10, 5), "•  x•");
  EXPECT_TRUE(test::AttrsAre(con, 6, 11, 6, 12, 0x61));
}

TEST_F(ScreenTest, SaveRectThenRestoreRectRoundTrips) {
  Pattern();
  const auto before = con.cells;
  RectBuffer buf;
  SaveRect(kit, 4, 70, 9, 80, buf);
  ASSERT_EQ(buf.size(), 6u * 11u);
  // Character in the low byte, attribute in the high byte, top row first.
  const Cell first = con.At(4, 70), second = con.At(4, 71), rowTwo = con.At(5, 70);
  // With the pattern, (4, 70) is cell 309: character 'x' (0x78) and attribute 109 (0x6D), so the
  // word is 0x6D78.
  EXPECT_EQ(buf[0], first.ch | first.attr << 8);
  EXPECT_EQ(buf[1], second.ch | second.attr << 8);
  // Rows are 11 cells wide, so index 11 is the first cell of the second row.
  EXPECT_EQ(buf[11], rowTwo.ch | rowTwo.attr << 8);
  ClearRect(kit, 1, 1, 25, 80, 0x40);
  RestoreRect(kit, 4, 70, 9, 80, buf);
  for (int r = 4; r <= 9; ++r)
    for (int c = 70; c <= 80; ++c) EXPECT_EQ(con.At(r, c), before[static_cast<size_t>((r - 1) * 80 + c - 1)]);
  // Cells just above and below the rectangle still show the clearing attribute, so the restore
  // wrote nothing there.
  EXPECT_EQ(con.At(3, 70).attr, 0x40);
  EXPECT_EQ(con.At(10, 80).attr, 0x40);

  // Whole screen.
  Pattern();
  const auto all = con.cells;
  // buf still holds the 66 cells of the smaller rectangle, so this save has to replace both its
  // size and its contents.
  SaveRect(kit, 1, 1, 25, 80, buf);
  ClearRect(kit, 1, 1, 25, 80, 0);
  RestoreRect(kit, 1, 1, 25, 80, buf);
  EXPECT_EQ(con.cells, all);
}

// A rectangle reaching past column 80 (a list or box with its shadow at the
// right edge) addresses its cells in row-major order, as text does, so that
// what a wrapped frame wrote is saved and put back.
TEST_F(ScreenTest, RectanglesPastColumn80ContinueOnTheNextRow) {
  Pattern();
  const auto before = con.cells;
  RectBuffer buf;
  SaveRect(kit, 2, 78, 3, 82, buf);
  // Two rows of five: (2, 78)..(2, 80), (3, 1), (3, 2), then (3, 78)..(3, 80), (4, 1), (4, 2).
  ASSERT_EQ(buf.size(), 10u);
  const Cell wrapped = con.At(3, 1);
  EXPECT_EQ(buf[3], wrapped.ch | wrapped.attr << 8);  // (2, 81) is (3, 1)

  PaintRect(kit, 2, 78, 3, 82, 0x08);
  EXPECT_EQ(con.At(3, 1).attr, 0x08);
  EXPECT_EQ(con.At(3, 2).attr, 0x08);
  EXPECT_EQ(con.At(4, 2).attr, 0x08);  // (3, 82)
  EXPECT_EQ(con.At(3, 3).attr, before[2 * 80 + 2].attr);
  PrintAt(kit, "ABCDE", 2, 78, 0x1F);  // runs on to (3, 1) and (3, 2)

  RestoreRect(kit, 2, 78, 3, 82, buf);
  EXPECT_EQ(con.cells, before);

  // The last row's overflow would be past the last cell: nothing there.
  Pattern();
  const auto full = con.cells;
  // Columns 81 and 82 of row 25 would be cells 2000 and 2001, while the last cell is 1999. Save,
  // paint, clear and restore must all skip them, yet agree on the buffer position of columns 79
  // and 80.
  SaveRect(kit, 25, 79, 25, 82, buf);
  PaintRect(kit, 25, 79, 25, 82, 0x08);
  ClearRect(kit, 25, 79, 25, 82, 0x70);
  RestoreRect(kit, 25, 79, 25, 82, buf);
  EXPECT_EQ(con.cells, full);
}

TEST_F(ScreenTest, ScrollRectUp) {
  // Row r is filled with the digit r and attribute 0x10 + r, so each cell shows which row it came
  // from.
  auto fill = [&] {
    for (int r = 1; r <= 6; ++r) PrintAt(kit, std::string(6, static_cast<char>('0' + r)), r, 1, 0x10 + r);
  };
  struct Case {
    int lines;
    std::vector<std::string> rows;  // rows 1..6, columns 1..6; rectangle rows 2..5, columns 2..5
    int topAttr;                    // attribute of (2, 3) afterwards
  };
  // Scrolling by 3 moves row 5 into row 2, so its attribute becomes 0x15. Scrolling by 4, the
  // rectangle's full height, moves nothing and blanks all four rows, so row 2 keeps 0x12.
  const std::vector<Case> cases = {
      {0, {"111111", "222222", "333333", "444444", "555555", "666666"}, 0x12},
      {1, {"111111", "233332", "344443", "455554", "5    5", "666666"}, 0x13},
      {3, {"111111", "255552", "3    3", "4    4", "5    5", "666666"}, 0x15},
      {4, {"111111", "2    2", "3    3", "4    4", "5    5", "666666"}, 0x12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ClearRect(kit, 1, 1, 25, 80, 0x07);
    fill();
    ScrollRectUp(kit, 2, 2, 5, 5, c.lines, -1);
    EXPECT_TEXT_AT(con, 1, 1, c.rows);
    // Moved cells take their attributes along; blanked cells keep theirs.
    EXPECT_EQ(con.AttrAt(2, 3), c.topAttr);
    // Row 5 is either unmoved or blanked, so its attribute is 0x15 in every case.
    EXPECT_EQ(con.AttrAt(5, 3), 0x15);
    // Column 1 lies outside the rectangle and keeps row 2's own attribute.
    EXPECT_EQ(con.AttrAt(2, 1), 0x12);
  }
}

TEST_F(ScreenTest, ReadScreenTextFillsTheCallersString) {
  PrintAt(kit, "Hello", 1, 78, 0x07);
  // The string's size sets how many cells are read: three from row 1, then "lo" and a blank from
  // row 2.
  std::string text(6, '?');
  ReadScreenText(kit, 1, 78, text);
  EXPECT_EQ(text, "Hello ");
  std::string last(3, '?');
  ReadScreenText(kit, 25, 79, last);
  EXPECT_EQ(last, "  ?");  // nothing read past the last cell
}

TEST_F(ScreenTest, AdapterIsDetectedOnceAndGivesTheVideoMode) {
  // Set before the first call that needs the adapter, because the detected code is then kept in
  // the Kit.
  con.adapterCode = 1;
  const VideoInfo video = GetVideoInfo(kit);
  EXPECT_EQ(video.mode, 7);
  EXPECT_EQ(video.page, 0);
  EXPECT_EQ(video.pageSize, 4096);
  EXPECT_EQ(video.rows, 25);
  EXPECT_EQ(video.columns, 80);
  con.adapterCode = 7;
  EXPECT_EQ(DetectAdapter(kit), 1);  // cached

  // A new Kit has nothing cached, so it detects afresh; this console's default code is 7, which
  // gives mode 3.
  ScriptedConsole colour;
  Kit k2{colour};
  EXPECT_EQ(DetectAdapter(k2), 7);
  EXPECT_EQ(GetVideoInfo(k2).mode, 3);
}

}  // namespace
}  // namespace lm

// The calendar: the day count and weekdays across the years a user can page
// to, the month as drawn, paging by month and year, and leaving it.
#include "ui/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"

namespace lm {
namespace {

// The classic month-day formula, in single precision as it was computed; it
// is right for 1901-2099 only.
long ClassicMonthDayNumber(int month, int year) {
  // January and February count as months 14 and 15 of the year before, which puts the leap day at
  // the end of the counted year: February 2000 becomes m = 15, y = 1999. March to December become
  // 4 to 13.
  int m = month + 1, y = year;
  if (month <= 2) {
    m = month + 13;
    y = year - 1;
  }
  // The product is a multiple of 0.25 below 2^20, so a float holds it exactly. The floor gains a
  // day every fourth year with no exception for centuries, which is what limits the formula's
  // range.
  const float a = std::floor(static_cast<float>(y) * 365.25f);
  // The floor yields the uneven month lengths: m = 14 gives 428 and m = 15 gives 459, so January
  // has 31 days. The float constant lies just above 30.6, so 5 times it still floors to 153.
  const float b = std::floor(static_cast<float>(m) * 30.6f);
  // For January 1901, m is 14 and y is 1900, so the result is 693975 - 693975 + 428 = 428.
  return static_cast<long>(a) - 693975 + static_cast<long>(b);
}

// The day numbers themselves are compared, not just their differences, so a change of starting day
// in MonthDayNumber fails here even if month lengths and weekdays stay right.
TEST(MonthDayNumber, AgreesWithTheClassicFormulaFrom1901To2099) {
  for (int year = 1901; year <= 2099; ++year)
    for (int month = 1; month <= 12; ++month)
      ASSERT_EQ(MonthDayNumber(month, year), ClassicMonthDayNumber(month, year)) << month << "/" << year;
}

// The weekday code differs from the drawing order: Sunday is 7 here but stands in the leftmost
// column of the drawn month.
struct MonthCase {
  int month, year;
  int days;
  int firstColumn;  // 1..6 Monday..Saturday, 7 Sunday
};

// These cases reach years outside the classic formula's range. The century rule shows in February:
// 29 days in 2000 and 2400, 28 in 1900 and 2100.
TEST(MonthDayNumber, DaysAndFirstWeekdayFollowTheGregorianCalendar) {
  const MonthCase cases[] = {
      {9, 1996, 30, 7},  {2, 1996, 29, 4}, {2, 1997, 28, 6}, {3, 1997, 31, 6}, {12, 1996, 31, 7},
      {1, 1997, 31, 3},  {2, 2000, 29, 2}, {2, 2100, 28, 1}, {2, 1900, 28, 4}, {3, 2100, 31, 1},
      {12, 2026, 31, 2}, {2, 2400, 29, 2}, {1, 1601, 31, 1}, {2, 2024, 29, 4},
  };
  for (const MonthCase& c : cases) {
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    EXPECT_EQ(FirstWeekdayColumn(c.month, c.year), c.firstColumn) << c.month << "/" << c.year;
  }
  // Month 13 is January of the next year, so December has its 31 days.
  EXPECT_EQ(MonthDayNumber(13, 1999), MonthDayNumber(1, 2000));
}

// A test queues its keys and snaps on con first and then calls Run, which plays them. The screen
// is put back on leaving, so what was drawn has to be checked from the copies in shots.
struct CalendarTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};
  ColourSet colours;
  std::vector<std::array<Cell, kScreenCells>> shots;
  int hotKeys = 0;

  CalendarTest() {
    test::FillDesk(con);
    // Three different attributes let a test tell from a cell's colour alone whether it was drawn
    // as box, text or highlight.
    colours.boxAttr = 0x31;
    colours.textAttr = 0x30;
    colours.highlightAttr = 0x1F;
    con.onSnap = [this](ScriptedConsole& c) { shots.push_back(c.cells); };
    // Clearing the key uses F1 up in the hook. The count shows that the calendar passes its keys
    // through here.
    kit.checkHotKeys = [this](Key& k) {
      if (k.IsExtended(scan::F1)) {
        ++hotKeys;
        k.clear();
      }
    };
  }

  // Runs the calendar on today, with the script built so far; the last event
  // must close it.
  void Run(int y, int m, int d) { Calendar(kit, colours, DateTime{y, m, d, 10, 0, 0}); }

  // Rows 5..14 of a shot, columns 17..38.
  static std::vector<std::string> Month(const std::array<Cell, kScreenCells>& cells) {
    // The copied cells go into a spare console so that its Text can read them; con itself has
    // moved on by then.
    ScriptedConsole view;
    view.cells = cells;
    std::vector<std::string> rows;
    for (int r = 5; r <= 14; ++r) rows.push_back(view.Text(r, 17, 22));
    return rows;
  }
  // Rows and columns count from 1 and the cells are stored row by row, so row 9, column 18 is
  // index 8 * 80 + 17 = 657.
  static int Attr(const std::array<Cell, kScreenCells>& cells, int row, int col) {
    return cells[static_cast<size_t>((row - 1) * kScreenCols + col - 1)].attr;
  }
};

// Both strings are 22 cells wide, the inside of the frame from column 17 to 38: seven days of
// three cells plus a closing blank.
const char* const kRule = "──────────────────────";
const char* const kDays = " Su Mo Tu We Th Fr Sa ";

// A month that starts on Sunday has no leading blanks. Its 30 days fill five week rows, and the
// sixth is still expected as blanks.
TEST_F(CalendarTest, September1996StartsOnSundayWithTodayHighlighted) {
  con.Snap().Named("Esc");
  Run(1996, 9, 1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(Month(shots[0]),
            (std::vector<std::string>{"   September  1996    ", kRule, kDays, kRule, "  1  2  3  4  5  6  7 ",
                                      "  8  9 10 11 12 13 14 ", " 15 16 17 18 19 20 21 ", " 22 23 24 25 26 27 28 ",
                                      " 29 30                ", "                      "}));
  // The 1 in the highlight, its blank and the 2 in the text colour.
  EXPECT_EQ(Attr(shots[0], 9, 18), 0x1F);
  // A day takes a blank and a number two cells wide. Sunday's number has columns 18 and 19, so the
  // highlight also covers the padding in front of a single digit, while column 17 stays in the
  // text colour.
  EXPECT_EQ(Attr(shots[0], 9, 19), 0x1F);
  EXPECT_EQ(Attr(shots[0], 9, 17), 0x30);
  EXPECT_EQ(Attr(shots[0], 9, 21), 0x30);
  // Frame, separators joining it.
  ScriptedConsole view;
  // Reading 24 cells from column 16 takes in the frame on both sides of the 22 inner cells.
  view.cells = shots[0];
  EXPECT_EQ(view.Text(6, 16, 24), std::string("╟") + kRule + "╢");
  EXPECT_EQ(view.Text(4, 16, 24), "╔══════════════════════╗");
}

// The months vary in first weekday, length and leap year. March 1997 is the fullest: it starts on
// Saturday, so the 30th and 31st need the sixth week row.
TEST_F(CalendarTest, MonthsAsDrawn) {
  struct Case {
    DateTime today;
    std::vector<std::string> weeks;  // rows 9..14
    const char* heading;
  };
  const Case cases[] = {
      {{1996, 2, 10},
       {"              1  2  3 ", "  4  5  6  7  8  9 10 ", " 11 12 13 14 15 16 17 ", " 18 19 20 21 22 23 24 ",
        " 25 26 27 28 29       ", "                      "},
       "   February   1996    "},
      {{1997, 2, 10},
       {"                    1 ", "  2  3  4  5  6  7  8 ", "  9 10 11 12 13 14 15 ", " 16 17 18 19 20 21 22 ",
        " 23 24 25 26 27 28    ", "                      "},
       "   February   1997    "},
      {{1997, 3, 10},
       {"                    1 ", "  2  3  4  5  6  7  8 ", "  9 10 11 12 13 14 15 ", " 16 17 18 19 20 21 22 ",
        " 23 24 25 26 27 28 29 ", " 30 31                "},
       "   March      1997    "},
      {{2000, 2, 10},
       {"        1  2  3  4  5 ", "  6  7  8  9 10 11 12 ", " 13 14 15 16 17 18 19 ", " 20 21 22 23 24 25 26 ",
        " 27 28 29             ", "                      "},
       "   February   2000    "},
      {{2100, 2, 10},
       {"     1  2  3  4  5  6 ", "  7  8  9 10 11 12 13 ", " 14 15 16 17 18 19 20 ", " 21 22 23 24 25 26 27 ",
        " 28                   ", "                      "},
       "   February   2100    "},
      {{2026, 12, 22},
       {"        1  2  3  4  5 ", "  6  7  8  9 10 11 12 ", " 13 14 15 16 17 18 19 ", " 20 21 22 23 24 25 26 ",
        " 27 28 29 30 31       ", "                      "},
       "   December   2026    "},
  };
  // The console is shared by the cases, so shots is emptied first and each case queues its own
  // snap and Esc.
  for (const Case& c : cases) {
    shots.clear();
    con.Snap().Named("Esc");
    Calendar(kit, colours, c.today);
    ASSERT_EQ(shots.size(), 1u);
    const std::vector<std::string> rows = Month(shots[0]);
    EXPECT_EQ(rows[0], c.heading);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.end()), c.weeks) << c.heading;
    // Today's day number is the one highlighted cell pair.
    int highlighted = 0;
    for (int r = 9; r <= 14; ++r)
      for (int col = 17; col <= 38; ++col) highlighted += Attr(shots[0], r, col) == 0x1F ? 1 : 0;
    EXPECT_EQ(highlighted, 2) << c.heading;
  }
}

// Up and Down go one month forward and back, Right and Left one year, and Enter returns to today's
// month. The first Up crosses into January 1997 and the Down after it comes back over the year's
// end.
TEST_F(CalendarTest, PagingByMonthAndYearAndBackToToday) {
  // From December 1996: Up, Down, Down, Left, Right, Right, another key, Enter.
  for (const char* k : {"Up", "Down", "Down", "Left", "Right", "Right", "x", "Enter"}) con.Named(k).Snap();
  con.Named("Esc");
  Run(1996, 12, 3);
  ASSERT_EQ(shots.size(), 8u);
  const char* const headings[] = {"   January    1997    ", "   December   1996    ", "   November   1996    ",
                                  "   November   1995    ", "   November   1996    ", "   November   1997    ",
                                  "   November   1997    ", "   December   1996    "};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Month(shots[i])[0], headings[i]) << i;
  // No day is highlighted outside today's month; back on it the 3 is.
  for (size_t i : {0u, 2u, 3u, 4u, 5u, 6u})
    for (int r = 9; r <= 14; ++r)
      for (int col = 17; col <= 38; ++col) ASSERT_NE(Attr(shots[i], r, col), 0x1F) << i;
  // December 1996 starts on a Sunday, so the 3rd is on the first week row, two days of three
  // columns to the right of column 18: column 24.
  EXPECT_EQ(Attr(shots[7], 9, 24), 0x1F);  // Tuesday the 3rd
  EXPECT_EQ(Attr(shots[1], 9, 24), 0x1F);
}

// March 1997 has its 30th and 31st on row 14, while April ends on row 13. Paging must blank row
// 14, or the two old days would stay under April.
TEST_F(CalendarTest, ASixRowMonthLeavesNothingBehind) {
  con.Named("Up").Snap().Named("Esc");  // March 1997 to April 1997
  Run(1997, 3, 10);
  ASSERT_EQ(shots.size(), 1u);
  const std::vector<std::string> rows = Month(shots[0]);
  EXPECT_EQ(rows[0], "   April      1997    ");
  EXPECT_EQ(rows[8], " 27 28 29 30          ");
  EXPECT_EQ(rows[9], "                      ");
}

// Both ways out must give back the screen and the cursor's position. The cursor is visible
// beforehand but is expected to be hidden afterwards.
TEST_F(CalendarTest, LeavingRestoresTheScreenAndTheCursor) {
  const auto before = con.cells;
  con.cursorRow = 7;
  con.cursorCol = 33;
  con.cursorVisible = true;
  for (const char* closing : {"Esc", "right button"}) {
    if (std::string(closing) == "Esc") {
      con.Named("F1").Named("Esc");
    } else {
      con.MouseEvent(10, 20, kMouseRight);
    }
    kit.mousePresent = true;
    kit.mouseHideCount = 0;
    Run(1996, 9, 10);
    EXPECT_TRUE(test::SameScreen(con, before)) << closing;
    EXPECT_EQ(con.cursorRow, 7);
    EXPECT_EQ(con.cursorCol, 33);
    EXPECT_FALSE(con.cursorVisible);
    EXPECT_TRUE(con.ScriptDone()) << closing;
    // An event with no button down is read after the screen checks, so the pressed right button is
    // not the last mouse state the kit has read.
    con.MouseEvent(10, 20, 0);
    ReadEvent(kit);
  }
  // The count runs over both passes, and F1 is typed just in the Esc pass.
  EXPECT_EQ(hotKeys, 1);
}

}  // namespace
}  // namespace lm

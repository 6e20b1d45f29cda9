// The calendar desk accessory.
#include "ui/calendar.h"

#include <array>
#include <string>

#include "common/numbers.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {
namespace {

// Shows one month at a time in a framed window and pages through months and years until it is
// closed. Calendar keeps the month shown and DrawMonth prints it again after each key that neither
// closes the window nor is taken by the hot keys. Month lengths and first weekdays both come from
// the day count of MonthDayNumber, so there is no table of lengths and no separate leap-year test.
constexpr int kTop = 4, kLeft = 16, kBottom = 15, kRight = 39;
constexpr int kFirstWeekRow = 9;
constexpr int kDayColumn = 17;

constexpr std::array<const char*, 13> kMonthNames = {"",        "January",  "February", "March",  "April",
                                                     "May",     "June",     "July",     "August", "September",
                                                     "October", "November", "December"};

// Days from 1 January 1970 to the given date of the proleptic Gregorian
// calendar (negative before it).
long DaysFromCivil(long year, int month, int day) {
  // Years are counted from March here, which puts the leap day at the very end of a year.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
  // and yoe 399.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;                                          // 0..399
  // Five months from March on have 153 days (31, 30, 31, 30, 31), and the rounding spreads them: 1
  // April gives (153 + 2) / 5 = 31.
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // 0..365
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // 0..146096
  return era * 146097 + doe - 719468;
}

// Puts the count where the classic month-day formula has it for 1901-2099,
// so that its weekday rule (mod 7: 6 Sunday, 0..5 Monday..Saturday) holds.
constexpr long kDayNumberOffset = 25630;

// The % operator takes the sign of a, and day counts of early years are negative; the weekday must
// stay in 0..6.
long FloorMod(long a, long b) {
  const long r = a % b;
  return r < 0 ? r + b : r;
}

struct Shown {
  int month = 1;
  int year = 1996;
};

void DrawMonth(Kit& kit, const ColourSet& colours, const Shown& shown, const DateTime& today) {
  std::string heading = " ";
  heading += MonthName(shown.month);
  heading.resize(11, ' ');
  heading += NumberText(static_cast<int32_t>(shown.year));
  heading += "    ";
  PrintAt(kit, heading, 5, 19, colours.textAttr);
  PrintAt(kit, " Su Mo Tu We Th Fr Sa", 7, kDayColumn, colours.textAttr);

  // For March 1996 p is 5: 15 blanks wipe old days before the Friday, and the 1st starts in column
  // 32. A Sunday start gives 7 and needs no blanks.
  const int p = FirstWeekdayColumn(shown.month, shown.year);
  int row = kFirstWeekRow;
  int col = kDayColumn;
  if (p != 7) {
    PrintAt(kit, std::string(static_cast<size_t>(3 * p), ' '), row, col, colours.boxAttr);
    col += 3 * p;
  }
  const bool todaysMonth = shown.month == today.month && shown.year == today.year;
  const int days = DaysInMonth(shown.month, shown.year);
  int weekday = p % 7;  // 0 Sunday .. 6 Saturday
  for (int d = 1; d <= days; ++d) {
    const char number[3] = {d < 10 ? ' ' : static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10), 0};
    PrintAt(kit, " ", row, col, colours.textAttr);
    PrintAt(kit, number, row, col + 1, todaysMonth && d == today.day ? colours.highlightAttr : colours.textAttr);
    col += 3;
    if (weekday == 6) {
      ++row;
      col = kDayColumn;
    }
    weekday = (weekday + 1) % 7;
  }
}

}  // namespace

// The month must be at least 1. DaysInMonth needs month 13 for the length of December: month 13 of
// 1996 becomes month 1 of 1997.
long MonthDayNumber(int month, int year) {
  // Month 13 is January of the next year.
  const long y = year + (month - 1) / 12;
  const int m = (month - 1) % 12 + 1;
  return DaysFromCivil(y, m, 1) + kDayNumberOffset;
}

int DaysInMonth(int month, int year) {
  // February 1996 gives 35186 - 35157 = 29.
  return static_cast<int>(MonthDayNumber(month + 1, year) - MonthDayNumber(month, year));
}

int FirstWeekdayColumn(int month, int year) { return static_cast<int>(FloorMod(MonthDayNumber(month, year), 7)) + 1; }

const char* MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month)] : ""; }

void Calendar(Kit& kit, const ColourSet& colours, const DateTime& today) {
  const int cursorRow = CursorRow(kit), cursorCol = CursorCol(kit);
  Shown shown{today.month, today.year};
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 1);
  const std::string separator = "\xC7" + std::string(22, '\xC4') + "\xB6";
  PrintAt(kit, separator, 6, kLeft, colours.boxAttr);
  PrintAt(kit, separator, 8, kLeft, colours.boxAttr);

  for (;;) {
    DrawMonth(kit, colours, shown, today);
    Key key;
    bool close = false;
    for (;;) {
      key = ReadKey(kit);
      // A mouse event comes back as an empty key, so the button has to be looked at before empty
      // keys are passed over.
      if (MousePointer(kit).buttons == kMouseRight) {
        close = true;
        break;
      }
      if (kit.checkHotKeys) kit.checkHotKeys(key);
      if (!key.empty()) break;
    }
    if (close || key == keys::Esc) break;
    if (key.IsExtended(scan::Up)) {
      if (++shown.month > 12) {
        shown.month = 1;
        ++shown.year;
      }
    } else if (key.IsExtended(scan::Down)) {
      if (--shown.month < 1) {
        shown.month = 12;
        --shown.year;
      }
    } else if (key.IsExtended(scan::Left)) {
      --shown.year;
    } else if (key.IsExtended(scan::Right)) {
      ++shown.year;
    } else if (key == keys::Enter) {
      shown = Shown{today.month, today.year};
    }
    // The weeks on rows 9 to 11 are always overwritten in full, but later rows may not be: 31
    // March 1996 stands on row 14, which April does not reach.
    ClearRect(kit, 12, kDayColumn, 14, kRight - 1, colours.textAttr);
  }

  LocateCursor(kit, cursorRow, cursorCol);
  SetCursorVisible(kit, false);
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 0);
}

}  // namespace lm

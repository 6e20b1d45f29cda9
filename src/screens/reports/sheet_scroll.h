// The week's card viewer's window over a sheet: 22 rows (2..23) over its
// lines, moved a line, a page or to an end by the keys, and the hint row
// saying which lines are shown. Pure: no screen, no keyboard.
#pragma once

#include <string>

namespace lm {

struct SheetScroll {
  static constexpr int kTopRow = 2, kBottomRow = 23, kRows = kBottomRow - kTopRow + 1;

  int lines = 0;   // the sheet's lines
  int offset = 0;  // lines scrolled off the top

  // Moves for an extended key's scan code (Up, Down, PgUp, PgDn, Home,
  // End); any other code changes nothing.
  void Move(int scanCode);
  // The sheet line (from 1) shown on screen row r (0 past the last).
  int LineOn(int row) const;
  // " Lines 1-22 Of 40    Up/Down PgUp/PgDn Home/End    Esc Closes",
  // blank-padded to 80 columns.
  std::string Hint() const;
};

}  // namespace lm

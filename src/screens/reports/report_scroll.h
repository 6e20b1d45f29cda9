// The report viewer's window over a report: 9 screen rows (15..23) over the
// lines after the report's heading, one of them highlighted, moved by the
// keys as the viewer moves it. Pure: no screen, no keyboard.
#pragma once

#include "ui/scroll_window.h"

namespace lm {

struct ReportScroll {
  static constexpr int kFirstRow = 15, kLastRow = 23, kRows = 9;

  int rows = 0;               // the report's lines below its heading
  int offset = 0;             // lines scrolled off the top
  int highlight = kFirstRow;  // the highlighted screen row

  // Moves for an extended key's scan code (Home, End, PgUp, PgDn, Up,
  // Down); any other code changes nothing.
  void Move(int scanCode);
  // The report line (from 1, the heading's 5 lines included) shown on a
  // screen row, and the highlighted one.
  int LineOn(int row) const { return row - 9 + offset; }
  int HighlightedLine() const { return LineOn(highlight); }

 private:
  // The same window as a scroll window: a page key with less than a page
  // left goes to the report's first or last line.
  ScrollWindow Window() const;
};

}  // namespace lm

/*
 * Moves the report's highlight by building a ScrollWindow from the current state, letting it do
 * the move, and copying the result back.
 */
#include "screens/reports/report_scroll.h"

#include "platform/keys.h"

namespace lm {

ScrollWindow ReportScroll::Window() const {
  ScrollWindow w;
  w.rows = rows;
  w.visible = kRows;
  w.offset = offset;
  // Screen row to report row, from 1: offset 10 and screen row 18 give 14.
  w.highlight = offset + highlight - kFirstRow + 1;
  w.shortPageGoesToEnd = true;
  return w;
}

void ReportScroll::Move(int scanCode) {
  ScrollWindow w = Window();
  switch (scanCode) {
    case scan::Home: w.Home(); break;
    case scan::End: w.End(); break;
    case scan::PgUp: w.PageUp(); break;
    case scan::PgDn: w.PageDown(); break;
    case scan::Up: w.LineUp(); break;
    case scan::Down: w.LineDown(); break;
    default: return;
  }
  offset = w.offset;
  // Window row 1 is screen row 15.
  highlight = kFirstRow - 1 + w.WindowRow();
}

}  // namespace lm

#include "screens/reports/report_scroll.h"

#include "platform/keys.h"

namespace lm {

void ReportScroll::Move(int scanCode) {
  switch (scanCode) {
    case scan::Home:
      highlight = kFirstRow;
      offset = 0;
      break;
    case scan::End:
      if (rows > kRows) {
        highlight = kLastRow;
        offset = rows - kRows;
      } else {
        highlight = 14 + rows;
        offset = 0;
      }
      break;
    case scan::PgUp:
      if (offset > 8) {
        offset -= kRows;
      } else {
        offset = 0;
        highlight = kFirstRow;
      }
      break;
    case scan::PgDn:
      if (offset < rows - 18) {
        offset += kRows;
      } else if (rows < kRows) {
        offset = 0;
        highlight = 14 + rows;
      } else {
        offset = rows - kRows;
        highlight = kLastRow;
      }
      break;
    case scan::Up:
      if (highlight == kFirstRow && offset > 0)
        --offset;
      else if (highlight > kFirstRow)
        --highlight;
      break;
    case scan::Down:
      if (highlight < 14 + rows) {
        if (highlight == kLastRow && offset + kRows < rows)
          ++offset;
        else if (highlight < kLastRow)
          ++highlight;
      }
      break;
    default: break;
  }
}

}  // namespace lm

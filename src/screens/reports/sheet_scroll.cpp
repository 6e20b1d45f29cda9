/*
 * Keeps one number, the lines scrolled off the top, and derives from it both the sheet line on
 * each row and the hint's range.
 */
#include "screens/reports/sheet_scroll.h"

#include <algorithm>

#include "platform/keys.h"

namespace lm {

void SheetScroll::Move(int scanCode) {
  // A 40-line sheet scrolls at most 18 lines, which keeps the last page full; one of 22 or fewer
  // cannot scroll.
  const int most = std::max(0, lines - kRows);
  switch (scanCode) {
    case scan::Up: offset = std::max(0, offset - 1); break;
    case scan::Down: offset = std::min(most, offset + 1); break;
    case scan::PgUp: offset = std::max(0, offset - kRows); break;
    case scan::PgDn: offset = std::min(most, offset + kRows); break;
    case scan::Home: offset = 0; break;
    case scan::End: offset = most; break;
    default: break;
  }
}

int SheetScroll::LineOn(int row) const {
  const int m = offset + row - kTopRow + 1;
  return m <= lines ? m : 0;
}

std::string SheetScroll::Hint() const {
  std::string hint = " Lines " + std::to_string(lines == 0 ? 0 : offset + 1) + "-" +
                     std::to_string(std::min(lines, offset + kRows)) + " Of " + std::to_string(lines) +
                     "    Up/Down PgUp/PgDn Home/End    Esc Closes";
  hint.resize(80, ' ');
  return hint;
}

}  // namespace lm

// The scroll window's moves.
#include "ui/scroll_window.h"

#include <algorithm>

namespace lm {

namespace {

// The nearest row from r on, stepping by step, that is not skipped; 0 when
// the content ends first.
int NotSkipped(int r, int step, int rows, const ScrollWindow::Skip& skip) {
  while (r >= 1 && r <= rows && skip && skip(r)) r += step;
  return r >= 1 && r <= rows ? r : 0;
}

}  // namespace

void ScrollWindow::LineUp(const Skip& skip) {
  int r = 0;
  if (highlight > 1)
    r = NotSkipped(highlight - 1, -1, rows, skip);
  else if (wraps)
    r = NotSkipped(rows, -1, rows, skip);
  if (r == 0) return;
  highlight = r;
  BringIntoView(r);
}

void ScrollWindow::LineDown(const Skip& skip) {
  int r = 0;
  if (highlight < rows)
    r = NotSkipped(highlight + 1, 1, rows, skip);
  else if (wraps)
    r = NotSkipped(1, 1, rows, skip);
  if (r == 0) return;
  highlight = r;
  BringIntoView(r);
}

void ScrollWindow::PageUp() {
  if (shortPageGoesToEnd && offset < visible) {
    Home();
    return;
  }
  if (offset < 1) return;
  // Taken before offset changes, since WindowRow() is computed from offset. With visible 10,
  // offset 4 and highlight 7 the window row is 3, so offset becomes 0 and highlight 3.
  const int onRow = WindowRow();
  offset = std::max(offset - visible, 0);
  highlight = offset + onRow;
}

void ScrollWindow::PageDown() {
  // With 25 rows and 10 visible, offset 0 moves a whole page to 10 (20 < 25); from 10 the test
  // fails (30 < 25), and the offset stops at 25 - 10 = 15.
  const bool wholePage = offset + 2 * visible < rows;
  if (shortPageGoesToEnd && !wholePage) {
    End();
    return;
  }
  const int onRow = WindowRow();
  offset = wholePage ? offset + visible : rows - visible;
  highlight = offset + onRow;
}

void ScrollWindow::Home() {
  highlight = 1;
  offset = 0;
}

void ScrollWindow::End() {
  highlight = rows;
  offset = std::max(rows - visible, 0);
}

// With offset 5 and visible 10, rows 6 to 15 show: row 3 sets offset 2 and becomes the top row,
// row 18 sets offset 8 and becomes the bottom one.
void ScrollWindow::BringIntoView(int r) {
  if (r <= offset) offset = r - 1;
  if (r > offset + visible) offset = r - visible;
}

}  // namespace lm

// A window of `visible` rows over `rows` rows of content with one row
// highlighted, moved a line, a page or to an end at a time. Pure: no screen,
// no keyboard. Rows count from 1; the window shows rows offset + 1 ..
// offset + visible, so the highlight is on window row highlight - offset.
//
// Line moves skip the rows the caller says to skip (a list's separators) and
// bring the highlight into view; page moves keep the highlight on its window
// row; Home, End and the page moves do not skip.
#pragma once

#include <functional>

namespace lm {

struct ScrollWindow {
  int rows = 0;       // rows of content, 1..rows
  int visible = 0;    // rows the window shows
  int offset = 0;     // rows scrolled off the top
  int highlight = 1;  // the highlighted row of content

  // Line Up on the first row goes to the last one, Line Down on the last to
  // the first.
  bool wraps = false;
  // A page move with less than a whole page left to scroll goes Home (Up)
  // or End (Down) instead of scrolling what is left under a still highlight.
  bool shortPageGoesToEnd = false;

  // The rows a line move passes over; unset: none.
  using Skip = std::function<bool(int row)>;

  void LineUp(const Skip& skip = {});
  void LineDown(const Skip& skip = {});
  void PageUp();
  void PageDown();
  void Home();
  void End();
  // Scrolls the least that shows row r (the offset alone changes).
  void BringIntoView(int r);

  int WindowRow() const { return highlight - offset; }  // 1..visible while in view
};

}  // namespace lm

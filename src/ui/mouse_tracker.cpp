/*
 * Folds mouse events into a pointer cell, a set of held buttons and a press count for each button.
 * Feed confines the position first and records it afterwards, so a press is filed under the
 * confined cell, not the reported one. TakePresses reads and clears one counter. Confine only
 * stores the limits; the pointer obeys them from the next Feed or MoveTo.
 */
#include "ui/mouse_tracker.h"

#include <algorithm>
#include <cstddef>

namespace lm {
namespace {

// The counter of a button bit: 0 left, 1 right, 2 middle; -1 for none.
int ButtonIndex(int button) {
  switch (button) {
    case kMouseLeft: return 0;
    case kMouseRight: return 1;
    case kMouseMiddle: return 2;
    default: return -1;
  }
}

}  // namespace

int MouseTracker::ClampRow(int row) const {
  const int top = std::max(1, top_);
  // The inner max keeps the upper limit from falling below top, as std::clamp requires: top 5 with
  // bottom 3 gives row 5.
  return std::clamp(row, top, std::max(top, std::min(kScreenRows, bottom_)));
}

int MouseTracker::ClampCol(int col) const {
  const int left = std::max(1, left_);
  return std::clamp(col, left, std::max(left, std::min(kScreenCols, right_)));
}

void MouseTracker::Feed(const MouseEvent& event) {
  row_ = ClampRow(event.row);
  col_ = ClampCol(event.col);
  switch (event.kind) {
    case MouseEvent::Kind::Press:
      for (size_t b = 0; b < presses_.size(); ++b) {
        if ((event.button & (1 << b)) == 0) continue;
        ++presses_[b];
        pressRow_[b] = row_;
        pressCol_[b] = col_;
      }
      // A negative buttons value does not tell what is held, so the set is worked out from the one
      // button.
      buttons_ = event.buttons >= 0 ? event.buttons : buttons_ | event.button;
      break;
    case MouseEvent::Kind::Release:
      if (event.buttons >= 0)
        buttons_ = event.buttons;
      else
        buttons_ = event.button == 0 ? 0 : buttons_ & ~event.button;
      break;
    case MouseEvent::Kind::Move:
      if (event.buttons >= 0) buttons_ = event.buttons;
      break;
  }
}

ButtonPresses MouseTracker::TakePresses(int button) {
  ButtonPresses p;
  p.buttons = buttons_;
  const int i = ButtonIndex(button);
  if (i < 0) return p;
  const auto b = static_cast<size_t>(i);
  p.count = presses_[b];
  // Only the count is cleared; the last press's cell is still returned when no new press has come.
  presses_[b] = 0;
  p.row = pressRow_[b];
  p.col = pressCol_[b];
  return p;
}

void MouseTracker::Confine(int top, int left, int bottom, int right) {
  top_ = top;
  left_ = left;
  bottom_ = bottom;
  right_ = right;
}

void MouseTracker::MoveTo(int row, int col) {
  row_ = ClampRow(row);
  col_ = ClampCol(col);
}

void MouseTracker::Reset() {
  Confine(1, 1, kScreenRows, kScreenCols);
  row_ = (kScreenRows + 1) / 2;
  col_ = kScreenCols / 2;
  presses_.fill(0);
}

}  // namespace lm

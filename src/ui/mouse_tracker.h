// What the toolkit knows of the mouse between events: where the pointer is,
// which buttons are held, and for each button the presses since it was last
// asked and where the last one was. Fed with every mouse event the key
// readers take; the pointer is kept inside a confining rectangle. Pure.
#pragma once

#include <array>

#include "platform/event.h"
#include "platform/screen_buffer.h"

namespace lm {

// The pointer now: cell position (1-based) and the buttons held.
struct PointerState {
  int row = 0;
  int col = 0;
  int buttons = 0;
  bool operator==(const PointerState&) const = default;
};

// The presses of one button since it was last asked, and where the last
// of them was; buttons: those held now.
struct ButtonPresses {
  int buttons = 0;
  int count = 0;
  int row = 0;
  int col = 0;
  bool operator==(const ButtonPresses&) const = default;
};

class MouseTracker {
 public:
  void Feed(const MouseEvent& event);

  PointerState Pointer() const { return {row_, col_, buttons_}; }
  // The presses of button (kMouseLeft, kMouseRight or kMouseMiddle), which
  // are counted from 0 again. Another value: no presses, the held buttons.
  ButtonPresses TakePresses(int button);

  // Keeps the pointer inside the cell rectangle (1-based, inclusive).
  void Confine(int top, int left, int bottom, int right);
  // Puts the pointer at a cell, inside the confining rectangle.
  void MoveTo(int row, int col);
  // The pointer in the middle of the screen, free to go anywhere, no presses
  // counted.
  void Reset();

 private:
  int ClampRow(int row) const;
  int ClampCol(int col) const;

  int row_ = 13;
  int col_ = 40;
  int buttons_ = 0;
  std::array<int, 3> presses_{};  // left, right, middle
  std::array<int, 3> pressRow_{};
  std::array<int, 3> pressCol_{};
  int top_ = 1, left_ = 1, bottom_ = kScreenRows, right_ = kScreenCols;
};

}  // namespace lm

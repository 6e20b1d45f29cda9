// The pull-down menu bar: a row of titles on screen row 1 with a drop-down
// box under the current title. The bar is polled: every call looks once at
// the keyboard and the mouse and returns at once with an action code
// (ui/poll_action.h).
//
//   action in:  kPollModal (poll until Enter or Esc, then remove the bar),
//               kPollStart, kPollResume after a command, kPollActive,
//               kPollDone (taken as kPollStart), kPollClose (put back what
//               the bar and the box covered).
//   action out: kPollActive while the user is still moving about, kPollDone
//               once Enter or Esc was given (menu and item say what is
//               highlighted, key which of the two it was).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/kit.h"
#include "ui/poll_action.h"

namespace lm {

// [item row 0..8][menu 0..6]; row 0 holds the titles, rows 1..8 the items
// of each menu up to the first empty string; "-" is a separator line.
using MenuLabelTable = std::array<std::array<std::string, 7>, 9>;
// Same shape: -1 the item is disabled (dimmed, never highlighted), 0 enabled.
using MenuFlagTable = std::array<std::array<int16_t, 7>, 9>;

// Everything the menu bar keeps between calls (one bar per program).
struct MenuBarState {
  bool active = false;  // save buffers held (between start and close)
  RectBuffer barSave;   // row 1 as it was before the bar was drawn
  RectBuffer boxSave;   // the area under the open box and its shadow
  int highestMenu = 6;

  // The open menu.
  int openedMenu = -1;   // -1: none since the bar was set up
  bool boxOpen = false;  // a box is drawn and the area under it saved
  int boxLeft = 0;
  int boxWidth = 0;  // longest item; 0 when the menu has no items
  int itemCount = 0;
  bool hasEnabled = false;
  int spanEnd = 0;                                     // last column of the open title's highlight
  int savedLeft = 0, savedBottom = 0, savedRight = 0;  // rectangle in boxSave (top is row 2)

  int lastMenu = 0, lastItem = 0;  // what was shown at the end of the last poll
  int titleAttr = 0;               // highlight of the current title

  // Mouse.
  int prevRow = 0, prevCol = 0;
  bool pending = false;  // a left press waits for its release

  // Alt+letter handling.
  bool altSeen = false;
  bool altChoice = false;
};

void MenuBar(Kit& kit, MenuBarState& st, const MenuLabelTable& labels, const MenuFlagTable& disabled, int& menu,
             int& item, Key& key, int& action, const ColourSet& colours);

// Writes the titles (row 0 of labels) on row 1 from column 2, two blanks
// between titles, the rest of the row blank, all in attr. The cursor stays.
void DrawMenuBar(Kit& kit, const MenuLabelTable& labels, int attr);

}  // namespace lm

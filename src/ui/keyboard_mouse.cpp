// Keyboard and mouse services. The terminal draws its own mouse pointer, so
// showing and hiding only keep the driver's count, and the text pointer
// choice is only remembered.
#include <algorithm>

#include "ui/screen.h"

namespace lm {
namespace {

// Reads keys and mouse state from the console and keeps the related flags in the Kit. Both key
// readers also drive the program's exit and the on-screen clock, so a loop that polls through them
// keeps the two serviced. The mouse calls depend on MouseReset having found a mouse; until then
// they change nothing and report zeros.
bool Present(const Kit& kit) { return kit.mousePresent; }

}  // namespace

// ---- Keyboard ----

Key ReadKey(Kit& kit) {
  // The end request is checked before polling, so the exit is taken ahead of any further key.
  if (kit.endProgram && kit.con.EndRequested()) kit.endProgram();
  Key key = kit.con.PollKey();
  ClockCatchUp(kit);
  return key;
}

Key ReadKeyNoWait(Kit& kit) {
  if (kit.endProgram && kit.con.EndRequested()) kit.endProgram();
  Key key = kit.con.PollKeyNoWait();
  ClockCatchUp(kit);
  return key;
}

Key NextKey(Kit& kit) {
  for (;;) {
    Key key = ReadKey(kit);
    // A key served by the hot-key check comes back empty, so the loop reads on and callers never
    // see it.
    OfferHotKeys(kit, key);
    if (!key.empty()) return key;
  }
}

void FlushKeys(Kit& kit) { kit.con.FlushKeys(); }

bool AltHeld(Kit& kit) { return kit.con.AltHeld(); }

void NumLockOn(Kit& kit) { kit.numLock = true; }

void NumLockOff(Kit& kit) { kit.numLock = false; }

// ---- Mouse ----

bool MouseReset(Kit& kit) {
  kit.mousePresent = kit.con.HasMouse();
  if (!Present(kit)) return false;
  MouseState& m = kit.con.mouse;
  // The pointer starts hidden: one MouseShow brings the count to 0. After two MouseHide calls it
  // takes two more shows to get back there.
  kit.mouseHideCount = 1;
  kit.con.SetMouseLimits(1, 1, kScreenRows, kScreenCols);
  m.row = (kScreenRows + 1) / 2;
  m.col = kScreenCols / 2;
  m.presses.fill(0);
  return true;
}

void MouseShow(Kit& kit) {
  if (Present(kit) && kit.mouseHideCount > 0) --kit.mouseHideCount;
}

void MouseHide(Kit& kit) {
  if (Present(kit)) ++kit.mouseHideCount;
}

void MouseGetState(Kit& kit, int& x, int& y, int& buttons) {
  if (!Present(kit)) {
    x = y = buttons = 0;
    return;
  }
  x = kit.con.mouse.col;
  y = kit.con.mouse.row;
  buttons = kit.con.mouse.buttons;
}

void MouseGetPress(Kit& kit, int button, int& status, int& count, int& x, int& y) {
  status = count = x = y = 0;
  if (!Present(kit)) return;
  MouseState& m = kit.con.mouse;
  status = m.buttons;
  if (button < 1 || button > 3) return;
  const auto b = static_cast<size_t>(button - 1);
  count = m.presses[b];
  // Reading the count clears it, so each press is reported once; the position of the last press
  // stays.
  m.presses[b] = 0;
  x = m.pressCol[b];
  y = m.pressRow[b];
}

void MouseSetPos(Kit& kit, int x, int y) {
  if (!Present(kit)) return;
  const Console& c = kit.con;
  // x is the column and y the row, both counted from 1.
  kit.con.mouse.col = std::clamp(x, std::max(c.limitLeft, 1), std::max(std::min(c.limitRight, kScreenCols), 1));
  kit.con.mouse.row = std::clamp(y, std::max(c.limitTop, 1), std::max(std::min(c.limitBottom, kScreenRows), 1));
}

void MouseLimitRect(Kit& kit, int top, int left, int bottom, int right) {
  if (Present(kit)) kit.con.SetMouseLimits(top, left, bottom, right);
}

void MouseSetTextPointer(Kit& kit, int fg, int bg) {
  if (!Present(kit)) return;
  kit.pointerFg = fg;
  kit.pointerBg = bg;
}

}  // namespace lm

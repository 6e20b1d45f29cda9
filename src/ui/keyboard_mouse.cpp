// Keyboard and mouse services. The terminal draws its own mouse pointer, so
// showing and hiding only keep the driver's count.
#include "ui/keyboard_mouse.h"

#include "ui/timer_sound.h"

namespace lm {
namespace {

// Takes input from the console and keeps the mouse state that the toolkit asks for. ReadEvent and
// ReadEventNoWait feed mouse events to kit.mouse and catch up the clock, and the key readers are
// built on them. Pointer and press queries look only at kit.mouse, so a loop must keep reading
// events for them to change.
bool Present(const Kit& kit) { return kit.mousePresent; }

}  // namespace

// ---- Keyboard ----

Event ReadEvent(Kit& kit) {
  // Tested before the poll, which may wait for input.
  if (kit.endProgram && kit.con.EndRequested()) kit.endProgram();
  const Event event = kit.con.PollEvent();
  if (event.IsMouse()) kit.mouse.Feed(event.mouse());
  ClockCatchUp(kit);
  return event;
}

Event ReadEventNoWait(Kit& kit) {
  if (kit.endProgram && kit.con.EndRequested()) kit.endProgram();
  const Event event = kit.con.PollEventNoWait();
  if (event.IsMouse()) kit.mouse.Feed(event.mouse());
  ClockCatchUp(kit);
  return event;
}

Key ReadKey(Kit& kit) { return ReadEvent(kit).key(); }

Key ReadKeyNoWait(Kit& kit) { return ReadEventNoWait(kit).key(); }

Key NextKey(Kit& kit) {
  for (;;) {
    Key key = ReadKey(kit);
    OfferHotKeys(kit, key);
    if (!key.empty()) return key;
  }
}

void FlushKeys(Kit& kit) { kit.con.FlushKeys(); }

bool AltHeld(Kit& kit) { return kit.con.AltHeld(); }

// ---- Mouse ----

bool MouseReset(Kit& kit) {
  kit.mousePresent = kit.con.HasMouse();
  if (!Present(kit)) return false;
  // Starts hidden: one MouseShow brings the count to 0. Hides nest, so two need two shows, while a
  // surplus show stops at 0.
  kit.mouseHideCount = 1;
  kit.mouse.Reset();
  return true;
}

void MouseShow(Kit& kit) {
  if (Present(kit) && kit.mouseHideCount > 0) --kit.mouseHideCount;
}

void MouseHide(Kit& kit) {
  if (Present(kit)) ++kit.mouseHideCount;
}

PointerState MousePointer(const Kit& kit) { return Present(kit) ? kit.mouse.Pointer() : PointerState{}; }

ButtonPresses MouseTakePresses(Kit& kit, int button) {
  if (!Present(kit)) return {};
  return kit.mouse.TakePresses(button);
}

ButtonPresses LookAtMouse(Kit& kit) {
  ButtonPresses look = MouseTakePresses(kit, kMouseLeft);
  // Taking the presses has already reset their count, so a click is reported by one look only.
  if (look.count == 0) {
    const PointerState now = MousePointer(kit);
    look.row = now.row;
    look.col = now.col;
    look.buttons = now.buttons;
  }
  return look;
}

void MouseMoveTo(Kit& kit, int row, int col) {
  if (Present(kit)) kit.mouse.MoveTo(row, col);
}

void MouseLimitRect(Kit& kit, int top, int left, int bottom, int right) {
  if (Present(kit)) kit.mouse.Confine(top, left, bottom, right);
}

}  // namespace lm

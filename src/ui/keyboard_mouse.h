// Keyboard and mouse services: every key and event the program reads, and
// the mouse as the toolkit keeps it (kit.mouse). Mouse positions are cells.
#pragma once

#include "platform/event.h"
#include "platform/keys.h"
#include "ui/kit.h"

namespace lm {

// ---- Keyboard ----
// Reads the next event: a key or a mouse event, an empty one when none came
// (the console waits for input, but not past the earliest wake-up asked
// for). Every read of the program goes through here: a mouse event is fed
// to kit.mouse, and the on-screen clock is kept running.
Event ReadEvent(Kit& kit);
// An event only when one is already there; never waits for input.
Event ReadEventNoWait(Kit& kit);
// The same for the loops that want keys only: an empty Key for a mouse
// event (still fed to kit.mouse) or none.
Key ReadKey(Kit& kit);
Key ReadKeyNoWait(Kit& kit);
// Reads keys, each offered to the hot keys first, until one is left over
// (a hot key consumed by the check is not returned).
Key NextKey(Kit& kit);
void FlushKeys(Kit& kit);
bool AltHeld(Kit& kit);

// ---- Mouse ----
// True when a mouse is present; then its pointer is hidden, centred and
// limited to the screen.
bool MouseReset(Kit& kit);
void MouseShow(Kit& kit);
void MouseHide(Kit& kit);
// Where the pointer is and the buttons held (all 0 without a mouse).
PointerState MousePointer(const Kit& kit);
// The presses of a button (kMouseLeft, kMouseRight, kMouseMiddle) since it
// was last asked, counted from 0 again (all 0 without a mouse).
ButtonPresses MouseTakePresses(Kit& kit, int button);
// The left button as the menu bar and the pick list look at it once a poll:
// its presses since the last look and where the last was, or with none where
// the pointer is now; buttons: those held now.
ButtonPresses LookAtMouse(Kit& kit);
void MouseMoveTo(Kit& kit, int row, int col);
void MouseLimitRect(Kit& kit, int top, int left, int bottom, int right);

}  // namespace lm

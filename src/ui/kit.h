// The toolkit's state: the console it draws on and reads input from, and the
// few things the screen, window, mouse, clock and printer services keep
// between calls. One Kit belongs to the program-wide state; every toolkit
// operation takes it by reference. What a season is (its directory, its
// files) is not the toolkit's: file services are given their directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "ui/colour_set.h"
#include "ui/mouse_tracker.h"

namespace lm {

// Saved cells of a rectangle: one word per cell, character in the low byte
// and attribute in the high byte, rows top first.
using RectBuffer = std::vector<uint16_t>;

struct Kit {
  explicit Kit(Console& c) : con(c) {}

  Console& con;

  // The shell's hot-key check (F1 help, F10 exit question), installed by the
  // shell. Key loops of the toolkit offer every key to it; a key it served
  // comes back cleared. Unset: keys pass unchanged.
  std::function<void(Key&)> checkHotKeys;
  // The program's normal exit, taken by the key readers once the console
  // says the program is to end (a signal, a terminal that hung up). Unset:
  // keys are read on.
  std::function<void()> endProgram;

  // ---- Display ----
  int adapter = 0;  // cached adapter code, 0 until detected

  // ---- Mouse ----
  bool mousePresent = false;  // once MouseReset found a mouse
  MouseTracker mouse;         // fed with every mouse event the key readers take
  int mouseHideCount = 1;    // the pointer shows while this is 0

  // ---- Framed window and centred box, one save area each ----
  RectBuffer windowSave;
  bool windowOpen = false;
  RectBuffer boxSave;
  bool boxOpen = false;
  int boxTop = 0, boxBottom = 0;

  // ---- On-screen clock, updated from the program's own key polling ----
  bool clockOn = false;
  int clockRow = 0, clockCol = 0, clockAttr = 0;
  int clockHours = 0, clockMinutes = 0, clockSeconds = 0;
  int clockCountdown = 0;
  uint32_t clockLastTick = 0;

  // ---- Text cursor shape: first and last scan line of the cell (0..7), as
  // last set. An underline is 7..7 (the normal cursor), a full block 0..7.
  int cursorFirstLine = 7, cursorLastLine = 7;

  // ---- Printer port ----
  int printerTimeout = 20;  // the first port's time-out count (PrinterTimeout)
};

// Offers a key to the shell's hot-key check (kit.checkHotKeys) when one is
// installed; a key it served comes back cleared.
inline void OfferHotKeys(Kit& kit, Key& key) {
  if (kit.checkHotKeys) kit.checkHotKeys(key);
}

}  // namespace lm

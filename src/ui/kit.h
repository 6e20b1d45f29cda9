// The toolkit's state: the console it draws on and the few things the screen,
// window, mouse, clock and file services keep between calls. One Kit belongs
// to the program-wide state; every toolkit operation takes it by reference.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/record_file.h"
#include "platform/transaction.h"

namespace lm {

// The program's colours and display facts, shared by every window.
struct ColourSet {
  int16_t adapter = 7;           // display adapter code
  uint8_t barAttr = 0x30;        // menu bar, status line
  uint8_t boxAttr = 0x31;        // frames and window fill
  uint8_t textAttr = 0x30;       // text
  uint8_t dimAttr = 0x37;        // disabled items
  uint8_t highlightAttr = 0x1F;  // highlight bars
  uint8_t alertAttr = 0x40;      // warning boxes
  uint8_t deskAttr = 0x27;       // work area, rows 6..23
  int16_t mouseFlag = 0;         // -1 mouse present
};

// Saved cells of a rectangle: one word per cell, character in the low byte
// and attribute in the high byte, rows top first.
using RectBuffer = std::vector<uint16_t>;

// A file open under a handle of the file services, with the position that
// seeking and reading move.
struct OpenHandle {
  RecordFile file;
  int64_t position = 0;
};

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

  // Directory that relative file names are taken from ("" = current).
  std::string dataDir;
  // Faults planted in the season's transactions by a test (none: null).
  DiskFaults* diskFaults = nullptr;

  // ---- Display ----
  int adapter = 0;  // cached adapter code, 0 until detected

  // ---- Mouse ----
  int16_t mousePresent = 0;  // -1 once MouseReset found a mouse
  int mouseHideCount = 1;    // the pointer shows while this is 0
  int pointerFg = -2, pointerBg = -2;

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

  // ---- Open files of the file services, by handle ----
  std::map<int, OpenHandle> files;

  // ---- Text cursor shape: first and last scan line of the cell (0..7), as
  // last set. An underline is 7..7 (the normal cursor), a full block 0..7.
  int cursorFirstLine = 7, cursorLastLine = 7;

  // ---- Keyboard ----
  bool numLock = false;  // the Num Lock state as last set (a terminal has none to set)

  // ---- Printer port ----
  int printerTimeout = 20;  // the BIOS time-out count of the first port

  // ---- System memory bytes of PeekByte/PokeByte: (segment << 16 | offset) -> byte ----
  std::map<uint32_t, uint8_t> memoryBytes;
};

}  // namespace lm

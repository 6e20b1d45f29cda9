// The console: every PC service the program uses (screen cells, cursor,
// keyboard, mouse, timer, speaker, printer port, clock, command interpreter)
// behind one interface. Two realisations exist: the ncursesw terminal
// (terminal_console.h) and a scripted headless console for tests
// (scripted_console.h).
//
// The screen is a model of 80 x 25 cells (ScreenBuffer, which the console
// is); the program writes cells directly and the realisation presents the
// damaged ones. Output is presented (flushed) whenever the program waits: at
// every key poll that finds nothing and every timer wait.
#pragma once

#include <cstdint>
#include <string>

#include "platform/event.h"
#include "platform/keys.h"
#include "platform/screen_buffer.h"

namespace lm {

// Calendar date and time of day as the system reports them.
struct DateTime {
  int year = 1996;  // four digits
  int month = 9;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
};

// Timer ticks per second of the PC system timer.
constexpr double kTicksPerSecond = 1193180.0 / 65536.0;  // about 18.2
// Ticks in a day: the count goes back to 0 at midnight.
constexpr uint32_t kTicksPerDay = 1573040;

class Console : public ScreenBuffer {
 public:
  virtual ~Console() = default;

  // ---- Screen model: cells, cursorRow, cursorCol, cursorVisible, At (ScreenBuffer) ----

  // Presents every cell changed since the last flush, and the cursor.
  virtual void Flush() = 0;

  // Display adapter code: 7 (VGA colour) on a colour display, 1 (monochrome
  // adapter) on one without colours.
  virtual int AdapterCode() = 0;

  // ---- Keyboard and mouse ----
  // Returns the next input event (a key or a mouse event), an empty Event
  // when none is waiting. Events are taken one at a time. When nothing is
  // pending, the poll first presents the screen and waits for input, but no
  // longer than the earliest moment asked for with WakeAt; it never
  // busy-waits. (The scripted console's virtual clock instead advances by
  // one tick on every empty poll.)
  virtual Event PollEvent() = 0;
  // The same, but never waiting: an empty Event at once when no input is
  // pending. For the few places that ask whether a key has already been
  // typed. (The scripted console plays its script as for PollEvent.)
  virtual Event PollEventNoWait() { return PollEvent(); }

  // Asks that an empty poll return by the time the tick count reaches
  // tick (the next second of the on-screen clock, an auto-repeat step). A
  // request stays until its moment has passed; the earliest one counts.
  virtual void WakeAt(uint32_t tick) { (void)tick; }

  // Discards all pending keystrokes (type-ahead).
  virtual void FlushKeys() = 0;

  // True while an Alt key is held. A terminal cannot see Alt on its own:
  // it reports Alt held during the poll that delivered an Alt combination.
  virtual bool AltHeld() = 0;

  // True when a pointing device is available.
  virtual bool HasMouse() = 0;

  // ---- Timer ----
  // Timer ticks since midnight (about 18.2 a second).
  virtual uint32_t Ticks() = 0;
  // Presents the screen and waits until the tick count changes once.
  virtual void WaitTick() = 0;

  // ---- Speaker ----
  // frequency > 0 switches the speaker on at that frequency (Hz);
  // 0 switches it off.
  virtual void Speaker(int frequency) = 0;

  // ---- Printer port ----
  // Sends one character to the first parallel port; false when the printer
  // did not accept it (off line, out of paper, a write that failed).
  virtual bool PrinterPut(uint8_t ch) = 0;
  // The BIOS time-out count of the port (PC default 20); the realisation
  // scales its write time-out by it.
  virtual void SetPrinterTimeout(int biosCount) { printerTimeoutCount = biosCount; }
  int printerTimeoutCount = 20;

  // ---- Clock ----
  virtual DateTime Now() = 0;

  // ---- Command interpreter ----
  // Hands the terminal to the user's command interpreter, started in the
  // directory dir ("" = the program's own), and waits for it to end; the
  // caller saves and restores the screen model around it. Returns the
  // interpreter's exit status, or -1 when it could not be started.
  virtual int RunCommandInterpreter(const std::string& dir = "") = 0;

  // ---- End of the run ----
  // True once the program has been asked to end (an ending signal, a
  // terminal that hung up): it then leaves through its normal exit.
  virtual bool EndRequested() { return false; }

  // Gives the terminal back. leaveScreen: the last screen stays visible on
  // the user's terminal afterwards (used when start-up refuses to run).
  // Safe to call more than once.
  virtual void Close(bool leaveScreen) { (void)leaveScreen; }
};

}  // namespace lm

// The console on a real terminal.
//
// Output: the 80 x 25 screen buffer is shown at the terminal's top left
// through a TerminalDisplay, which sends only the damaged cells (code page
// 437 characters as their Unicode glyphs, PC attributes as terminal
// colours). The terminal's description (terminfo, from ncursesw) gives the
// strings that differ between terminals. A terminal smaller than 80 x 25
// shows a request for a larger window until it is resized; in a larger one
// the rest of the window is black. Ctrl+L repaints the whole screen.
//
// Input: the terminal's bytes are read directly and decoded (keys, Alt+key
// as Esc prefix, xterm mouse reports; on an xterm its "meta sends escape"
// mode is on while the program runs, its own setting put back after), so that waiting is one poll(2) on the
// input and nothing is buffered out of sight. An empty key poll sleeps until
// input comes or until the earliest moment asked for with WakeAt.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/printer_port.h"
#include "platform/terminal_bell.h"
#include "platform/terminal_display.h"
#include "platform/terminal_input.h"
#include "platform/wake_list.h"

namespace lm {

struct TerminalCaps;

// What a window smaller than 80 x 25 shows: the request for a larger one,
// wrapped to the window's width.
std::string TooSmallText(int rows, int cols);

// What the display is told of a terminal with this description.
DisplayTraits DisplayTraitsFor(const TerminalCaps& caps);

struct TerminalOptions {
  std::string printerTarget;  // see PrinterPort
  int escapeDelayMs = 25;     // how long a lone Esc waits for the rest of a sequence
};

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. Returns nullptr
  // and an error text when they are not a terminal or the terminal type is
  // unknown.
  static std::unique_ptr<TerminalConsole> Open(const TerminalOptions& options, std::string* error);

  // Prefer Open; a console that could not start has Ready() false and does
  // nothing.
  explicit TerminalConsole(const TerminalOptions& options);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool Ready() const { return open_; }
  const std::string& Error() const { return error_; }
  ColourDepth Depth() const { return display_.Traits().depth; }
  PrinterPort& Printer() { return printer_; }

  // Presents the whole screen anew (after another program used the
  // terminal, on Ctrl+L).
  void Redraw();

  void Flush() override;
  int AdapterCode() override { return Depth() == ColourDepth::None ? 1 : 7; }
  Event PollEvent() override;
  Event PollEventNoWait() override;
  void WakeAt(uint32_t tick) override;
  void FlushKeys() override;
  bool AltHeld() override { return altHeld_; }
  bool HasMouse() override { return hasMouse_; }
  uint32_t Ticks() override;
  void WaitTick() override;
  void Speaker(int frequency) override;
  bool PrinterPut(uint8_t ch) override;
  DateTime Now() override;
  int RunCommandInterpreter(const std::string& dir = "") override;
  // An ending signal, or the terminal gone (hung up, closed).
  bool EndRequested() override;
  void Close(bool leaveScreen) override;

 private:
  // One poll of the input; with mayWait an empty poll waits for input up to
  // the earliest wake-up asked for.
  Event Poll(bool mayWait);
  void EnterProgramMode();
  void LeaveProgramMode();
  void UpdateSize();
  bool TooSmall() const;
  void WaitUntilLargeEnough();
  int MsUntilWake();
  void WriteRaw(std::string_view bytes);

  bool open_ = false;
  bool interpreterRan_ = false;  // the user's screen holds a command interpreter's transcript
  std::string error_;
  int inFd_ = 0;
  int outFd_ = 1;
  termios original_{};
  bool hasMouse_ = false;
  bool metaEscape_ = false;  // xterm's "meta sends escape" is on while the program runs
  bool altHeld_ = false;
  int termRows_ = 0;
  int termCols_ = 0;
  std::string enterScreen_, leaveScreen_, attrsOff_, cursorOn_;
  WakeList wakeUps_;

  TerminalDisplay display_;
  TerminalInput input_;
  TerminalBell bell_;
  PrinterPort printer_;
};

}  // namespace lm

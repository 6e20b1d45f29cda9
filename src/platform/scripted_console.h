// A headless console driven by a script of input events, for tests and for
// `linemaker --keys FILE`. Time is virtual: the tick count advances by one on
// every poll that finds no input and on every timer wait, so a run is exactly
// repeatable. Sounds, printer output, command-interpreter starts and wake-up
// requests are recorded for assertions, and so are the bytes a terminal
// would have been sent: the screen goes through the same TerminalDisplay as
// on a terminal, at the same moments (every flush, every poll that finds no
// input, every timer wait). Ctrl+L repaints, as on a terminal.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/terminal_display.h"

namespace lm {

class PrinterPort;

// Thrown by PollEvent when the script is used up; it ends a scripted run.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("script ended") {}
};

// The buttons of a mouse event that only moves the pointer: whatever is held
// when the event is played.
constexpr int kKeepButtons = -1;

struct ScriptEvent {
  enum class Kind { Keystroke, Mouse, Wait, Snap };
  Kind kind = Kind::Keystroke;
  Key key;                            // Key (key.alt(): Alt was held for it)
  int row = 0, col = 0, buttons = 0;  // Mouse: position and buttons held after the event
                                      // (kKeepButtons: those held when it is played)
  int ticks = 0;                      // Wait: number of empty polls, one tick each
};

// One speaker change: frequency (0 = off) and the tick at which it happened.
struct SpeakerEvent {
  int frequency = 0;
  uint32_t tick = 0;
  bool operator==(const SpeakerEvent&) const = default;
};

class ScriptedConsole : public Console {
 public:
  ScriptedConsole();

  // ---- Building the script ----
  ScriptedConsole& Keys(std::initializer_list<Key> keys);
  ScriptedConsole& Press(const Key& key);                      // one key
  ScriptedConsole& Alt(char letter);                           // Alt+letter or Alt+digit
  ScriptedConsole& Type(std::string_view text);                // one key per character
  ScriptedConsole& Named(std::string_view name);               // a key name as ParseKeyName takes it
  ScriptedConsole& MouseEvent(int row, int col, int buttons);  // buttons may be kKeepButtons
  ScriptedConsole& Click(int row, int col);                    // left press and release
  ScriptedConsole& RightClick(int row, int col);
  ScriptedConsole& Wait(int ticks);  // that many empty polls
  ScriptedConsole& Snap();           // calls onSnap when reached

  // Reads a script in the --keys format (one event per line). Returns false
  // and sets error (naming the line) on a line it does not understand.
  bool LoadScript(std::string_view text, std::string* error);
  // The longest key script read (a device such as /dev/zero never ends).
  static constexpr size_t kMaxScriptBytes = size_t{16} << 20;
  // The same from a file. A file that cannot be read (missing, a directory,
  // a read error) is an error too, with the system's reason, and so is one
  // longer than kMaxScriptBytes.
  bool LoadScriptFile(const std::string& path, std::string* error);

  bool ScriptDone() const { return script_.empty(); }
  size_t PendingEvents() const { return script_.size(); }

  // Empty polls allowed once the script is used up before ScriptEnded is
  // thrown (default 0: the first poll past the end throws).
  int idlePollsAtEnd = 0;

  // Called when a Snap event is reached.
  std::function<void(ScriptedConsole&)> onSnap;
  // Called before each character is offered to the printer.
  std::function<void(ScriptedConsole&)> onPrinterPut;

  // ---- Reading the screen ----
  std::string RowText(int row) const;                    // UTF-8, 80 characters
  std::string RowBytes(int row) const;                   // code page 437 bytes, 80 of them
  std::string Text(int row, int col, int length) const;  // UTF-8
  uint8_t AttrAt(int row, int col) const { return At(row, col).attr; }
  std::string ScreenText() const;  // 25 rows joined by newlines

  // ---- Settings ----
  int adapterCode = 7;
  bool mouseAvailable = true;
  DateTime startTime{1996, 9, 10, 10, 0, 0};
  uint32_t tick = 0;            // virtual ticks since start
  int printerAcceptLimit = -1;  // characters accepted before the printer fails; -1 never
  // When set, printer characters go to this port (with the console's
  // time-out count) instead of being recorded in `printed`.
  PrinterPort* port = nullptr;
  int commandInterpreterStatus = 0;

  // ---- Recordings ----
  std::vector<SpeakerEvent> speaker;
  std::string printed;
  int commandInterpreterRuns = 0;
  std::string commandInterpreterDir;  // the directory of the last start
  int flushes = 0;
  // What a terminal (xterm-like, 16 colours, unless terminalTraits is set
  // before the first flush) would have been sent so far. Tests may clear it.
  std::string terminalBytes;
  DisplayTraits terminalTraits;
  // The ticks asked for with WakeAt, in order.
  std::vector<uint32_t> wakeRequests;

  // ---- Console ----
  void Flush() override {
    ++flushes;
    Present();
  }
  int AdapterCode() override { return adapterCode; }
  Event PollEvent() override;
  void FlushKeys() override;
  bool AltHeld() override { return altNow_; }
  bool HasMouse() override { return mouseAvailable; }
  uint32_t Ticks() override;
  void WakeAt(uint32_t t) override { wakeRequests.push_back(t); }
  void WaitTick() override {
    Present();
    ++tick;
  }
  void Speaker(int frequency) override {
    speaker.push_back({frequency, tick});
    if (bellOn_ != (frequency > 0) && frequency > 0) terminalBytes += '\a';
    bellOn_ = frequency > 0;
  }
  bool PrinterPut(uint8_t ch) override;
  DateTime Now() override;
  // A test's end request, or an ending signal of a headless run.
  bool endRequested = false;
  bool EndRequested() override;
  int RunCommandInterpreter(const std::string& dir = "") override {
    ++commandInterpreterRuns;
    commandInterpreterDir = dir;
    return commandInterpreterStatus;
  }

 private:
  // Sends the damaged cells through the display into terminalBytes.
  void Present();

  std::deque<ScriptEvent> script_;
  std::optional<TerminalDisplay> display_;
  bool bellOn_ = false;
  bool altNow_ = false;
  int heldButtons_ = 0;  // the buttons the script holds down
  int idleAtEnd_ = 0;
};

}  // namespace lm

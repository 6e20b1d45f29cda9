// The console on a real terminal, through ncursesw.
//
// Output: the 80 x 25 screen model is shown at the terminal's top left, code
// page 437 characters as their Unicode glyphs, PC attributes as terminal
// colours. Each flush sends only the cells that changed since the last one.
// A terminal smaller than 80 x 25 shows one line asking for a larger window
// until it is resized.
//
// Input: the terminal's bytes are read directly and decoded here (keys,
// Alt+key as Esc prefix, xterm mouse reports), so that waiting is one poll(2)
// on the input and nothing is buffered out of sight.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/printer_port.h"

namespace lm {

// ---- How PC attributes are shown ----

// How many colours the terminal offers to the screen.
enum class ColourDepth { None, Eight, Sixteen };

// The terminal's rendering of one PC attribute: ANSI colour numbers (0..15)
// and the extra video attributes.
struct TerminalStyle {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The ANSI colour number (0..15) of a PC colour (0..15). The PC orders its
// colours black, blue, green, cyan, red, magenta, brown, light grey; ANSI
// orders them black, red, green, yellow, blue, magenta, cyan, white.
int AnsiColour(int pcColour);

// The style for a PC attribute on a terminal of the given depth. With 16
// colours the bright foregrounds are colours 8..15; with 8 they are the base
// colour in bold. Without colours the attribute becomes plain, bold, reverse
// or underlined video as on a monochrome display. Bit 7 is blink.
TerminalStyle StyleFor(uint8_t attr, ColourDepth depth);

// SGR escape text for a style ("\033[0;...m"), used when the last screen is
// left on the terminal after the program ends.
std::string SgrFor(const TerminalStyle& style, ColourDepth depth);

// ---- Input decoding ----

// One input event taken from the terminal's bytes.
struct InputEvent {
  enum class Kind { Keystroke, MousePress, MouseRelease, MouseMove, Ignored };
  Kind kind = Kind::Ignored;
  Key key;            // Keystroke
  bool alt = false;   // Keystroke: an Alt combination
  int row = 0;        // mouse: terminal cell, 1-based
  int col = 0;
  int button = 0;     // MousePress/MouseRelease: kMouseLeft/Right/Middle; 0 on a release means all
  int buttons = -1;   // MouseMove: buttons held as reported, -1 when unknown
  bool operator==(const InputEvent&) const = default;
};

// Turns terminal bytes into PC keys and mouse events, one at a time.
class KeyDecoder {
 public:
  // Knows the key sequences of the common terminals (xterm, VT220, the
  // Linux console, rxvt); AddSequence adds the terminal's own.
  KeyDecoder();

  // seq: the bytes a key sends; scanCode: the PC scan code it stands for.
  void AddSequence(std::string_view seq, int scanCode);

  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  void Clear() { buffer_.clear(); }
  bool Empty() const { return buffer_.empty(); }
  size_t Buffered() const { return buffer_.size(); }

  // The next event. Without idle, bytes that may be the start of a longer
  // sequence (Esc, the first bytes of a key or mouse report) wait for more
  // and nullopt is returned; with idle (no more bytes came within the escape
  // delay) they are taken for what they are: a lone Esc is the Esc key, Esc
  // and a letter or digit is Alt with it. nullopt also when empty.
  std::optional<InputEvent> Next(bool idle);

 private:
  enum class Match { None, Partial, Full };
  std::pair<Match, int> MatchSequence(size_t& length) const;
  std::optional<InputEvent> TakeMouse(bool idle);
  std::optional<InputEvent> TakeEscape(bool idle);
  std::optional<InputEvent> TakeText(bool idle);
  InputEvent Consume(size_t n, InputEvent e);

  std::string buffer_;
  std::vector<std::pair<std::string, int>> sequences_;
  std::unordered_map<char32_t, uint8_t> fromUnicode_;
};

// ---- The terminal console ----

struct TerminalOptions {
  std::string printerTarget;   // see PrinterPort
  int escapeDelayMs = 25;      // how long a lone Esc waits for the rest of a sequence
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
  ColourDepth Depth() const { return depth_; }
  PrinterPort& Printer() { return printer_; }

  // Presents the whole screen anew (after another program used the terminal).
  void Redraw();

  void Flush() override;
  int AdapterCode() override { return depth_ == ColourDepth::None ? 1 : 7; }
  std::string PollKey() override;
  void FlushKeys() override;
  bool AltHeld() override { return altHeld_; }
  bool HasMouse() override { return hasMouse_; }
  uint32_t Ticks() override;
  void WaitTick() override;
  void Speaker(int frequency) override;
  bool PrinterPut(uint8_t ch) override;
  DateTime Now() override;
  int RunCommandInterpreter(const std::string& dir = "") override;
  void Close(bool leaveScreen) override;

 private:
  void SetUpColours();
  void SetUpKeys();
  void UpdateSize();
  bool TooSmall() const;
  void WaitUntilLargeEnough();
  void PutCell(int index);
  void ReadAvailable();
  bool WaitInput(int ms);
  int MsToNextTick() const;
  void ApplyMouse(const InputEvent& e);
  void WriteRaw(std::string_view bytes);
  void LeaveScreenText();

  bool open_ = false;
  bool interpreterRan_ = false;  // the user's screen holds a command interpreter's transcript
  std::string error_;
  void* screen_ = nullptr;   // the ncurses SCREEN
  int inFd_ = 0;
  int outFd_ = 1;
  bool inputClosed_ = false;
  int escapeDelayMs_ = 25;
  ColourDepth depth_ = ColourDepth::None;
  bool hasMouse_ = false;
  bool altHeld_ = false;
  bool speakerOn_ = false;
  int termRows_ = 0;
  int termCols_ = 0;

  struct Look {
    unsigned int attrs = 0;   // ncurses video attributes
    short pair = 0;
  };
  std::vector<Look> looks_;   // by PC attribute

  std::array<Cell, kScreenCells> presented_{};
  bool presentedValid_ = false;
  int presentedCursorRow_ = -1;
  int presentedCursorCol_ = -1;
  int presentedCursorVisible_ = -1;

  KeyDecoder decoder_;
  PrinterPort printer_;
};

}  // namespace lm

// What a terminal is sent to show the screen buffer: PC attributes as SGR
// colours and video attributes, code page 437 as UTF-8, and the cursor.
// Pure: bytes out, no terminal needed, so the scripted console runs the same
// display and tests can read what a terminal would have been sent.
//
// The display keeps what it knows of the terminal (the pen, that is the SGR
// state, the cursor position and whether the cursor shows) from one update
// to the next and sends only what changed: the damaged cells, the SGR
// parameters that differ, the shortest cursor movement, the cursor's place
// only when the program moved it or the cursor shows. It uses the ANSI (ECMA-48) sequences that every
// terminal in use understands; the few strings that differ between
// terminals (cursor on and off) come from the terminal's description, and
// so does whether the terminal offers the optional ones: a scroll region or
// line insertion and deletion, with which rows that moved as a block (a
// report scrolled by a line) are moved by the terminal instead of sent
// again, and character repetition and erasure, with which a run of one
// character (a row of shading, a window's blank interior) is one sequence.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/screen_buffer.h"

namespace lm {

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

// The shortest SGR text that changes the pen from one style to another
// ("" when they are the same).
std::string SgrChange(const TerminalStyle& from, const TerminalStyle& to, ColourDepth depth);

// What the display needs to know of the terminal.
struct DisplayTraits {
  ColourDepth depth = ColourDepth::Sixteen;
  // Writing the last column wraps (am); the wrap waits for the next
  // character (xenl), as on xterm, tmux, screen and the Linux console.
  bool autoWrap = true;
  bool lateWrap = true;
  std::string cursorOff = "\033[?25l";
  std::string cursorOn = "\033[?25h";
  // The terminal sets the cursor's shape (DECSCUSR, "CSI n SP q").
  bool cursorShapes = false;
  // Optional sequences, each as ECMA-48 and xterm have it, offered only
  // where the terminal's description has exactly that form:
  bool scrollRegion = false;       // csr "CSI t;b r", with ind LF and ri "ESC M"
  bool insertDeleteLines = false;  // il "CSI n L", dl "CSI n M"
  bool scrollLines = false;        // indn "CSI n S", rin "CSI n T"
  bool repeatChar = false;         // rep: the character, then "CSI n b"
  bool repeatAsciiOnly = false;    // ... but only ASCII characters are repeated
  bool eraseChars = false;         // ech "CSI n X"
  // bce: erased cells and the rows a scroll brings in take the pen's
  // background; without it they are in the terminal's own colours.
  bool backColourErase = false;
};

// The bytes that set the cursor's shape (the terminal's own: its default).
std::string CursorShapeText(CursorShape shape);

class TerminalDisplay {
 public:
  explicit TerminalDisplay(DisplayTraits traits = {}) : traits_(std::move(traits)) {}

  const DisplayTraits& Traits() const { return traits_; }

  // The terminal's window, rows x columns (80 x 25 until set). The screen
  // is shown at its top left; in a larger window what lies beyond it is
  // black (on a terminal with colours), also after a scroll.
  void SetWindow(int rows, int cols);

  // The bytes that bring the terminal from what it was last sent to what
  // the screen holds now (the damaged cells, then the cursor); afterwards
  // every cell counts as sent. "" when nothing changed.
  std::string Update(ScreenBuffer& screen);

  // The terminal's contents and state are unknown (another program used it,
  // the window was resized): the next update clears it and sends every cell.
  void Forget(ScreenBuffer& screen);

  // The terminal was reset to the normal pen outside the display (before
  // another program runs, at the end).
  void PenReset() { penKnown_ = false; }

  // The screen as text for the terminal's normal screen when the program
  // ends with its last screen left visible: the 25 rows with their colours,
  // rows separated by CR LF, the pen reset at the end of each; with
  // finalNewline the last row is ended too (the next output starts below
  // it), without it the cursor stays at the end of the last row, so the
  // rows are not scrolled.
  std::string LeaveText(const ScreenBuffer& screen, bool finalNewline) const;

 private:
  std::string MoveTo(int row, int col) const;
  // The cells of a run, with repetition and erasure where they are shorter;
  // sets where the cursor ends (erasure does not move it).
  std::string CellText(const ScreenBuffer& screen, const CellRun& run, const TerminalStyle& style, int& endCol) const;
  // Sets the pen to the style of a PC attribute.
  void SetPen(std::string& out, uint8_t attr);
  // Moves blocks of rows that the screen shows shifted from what was sent
  // with the terminal's own scrolling, when that is shorter than sending
  // them; the rows that remain are left damaged for the update to send.
  void ScrollBlocks(std::string& out, ScreenBuffer& screen);
  // What sending a row costs, roughly, in bytes: against the row the
  // terminal shows (`shown`), or against nothing known (nullptr).
  int RowCost(const ScreenBuffer& screen, int row, const Cell* shown) const;
  // Whether erased and scrolled-in cells in this attribute look as written.
  bool ErasesAs(uint8_t attr) const;
  // Blanks whose attribute changed but which look the same on the terminal
  // (the same background) count as sent where no other damage is beside
  // them.
  void KeepLookalikeBlanks(ScreenBuffer& screen) const;
  // What reaching a run costs from the cursor and pen as they are.
  int RunCost(const CellRun& run) const;
  void Send(std::string& out, const ScreenBuffer& screen, const CellRun& run);
  // Whether the window reaches beyond the screen and that part is kept black.
  bool BlackBeyond() const;
  // Makes columns `col`.. of window row `row` black.
  void BlackRow(std::string& out, int row, int col);

  DisplayTraits traits_;
  int windowRows_ = kScreenRows, windowCols_ = kScreenCols;
  bool cleared_ = false;  // the terminal was cleared since Forget
  bool penKnown_ = false;
  TerminalStyle pen_;
  uint8_t penAttr_ = 0x07;  // the attribute the pen was last set for
  // The terminal's cursor: 0 when unknown. pendingWrap: the last column was
  // just written and the wrap waits for the next character.
  int row_ = 0, col_ = 0;
  bool pendingWrap_ = false;
  int visible_ = -1;  // -1 unknown
  CursorShape shape_ = CursorShape::kTerminal;
  int placedRow_ = 0, placedCol_ = 0;  // where the program's cursor was last put
};

}  // namespace lm

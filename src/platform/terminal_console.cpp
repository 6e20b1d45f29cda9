#include "platform/terminal_console.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_clock.h"
#include "platform/terminal_restore.h"

namespace lm {
namespace {

constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";
// xterm's "meta sends escape" mode, its setting saved first and put back
// after (XTSAVE, XTRESTORE): Alt+key then comes as Esc and the key.
constexpr const char* kMetaEscapeOn = "\033[?1036s\033[?1036h";
constexpr const char* kMetaEscapeBack = "\033[?1036r";
constexpr const char* kTooSmall = "Linemaker needs a window of at least 80 x 25; please enlarge it";
constexpr char kCtrlL = 12;

void EnsureUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The terminal's settings while the program runs: every byte of input as it
// comes (no line editing, no echo, no signals from keys, no CR/NL changes,
// no flow control), output without NL to CR NL.
termios ProgramSettings(const termios& original) {
  termios t = original;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR | ISTRIP);
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

ColourDepth DepthOf(const TerminalCaps& caps) {
  if (caps.colours >= 16 && caps.pairs >= 128) return ColourDepth::Sixteen;
  if (caps.colours >= 8 && caps.pairs >= 64) return ColourDepth::Eight;
  return ColourDepth::None;
}

}  // namespace

std::string TooSmallText(int rows, int cols) {
  // Lines of at most cols - 1 characters (the last column is left empty, so
  // that no terminal wraps), broken at spaces, as many as the window has.
  const size_t width = static_cast<size_t>(std::max(cols - 1, 1));
  std::vector<std::string> lines;
  std::string_view rest = kTooSmall;
  while (!rest.empty() && static_cast<int>(lines.size()) < std::max(rows, 1)) {
    size_t n = std::min(width, rest.size());
    if (n < rest.size()) {
      const size_t space = rest.substr(0, n + 1).rfind(' ');
      if (space != std::string_view::npos && space > 0) n = space;
    }
    lines.emplace_back(rest.substr(0, n));
    rest.remove_prefix(n);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  std::string out = "\033[m\033[H\033[2J";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
  }
  return out;
}

DisplayTraits DisplayTraitsFor(const TerminalCaps& caps) {
  DisplayTraits traits;
  traits.depth = DepthOf(caps);
  traits.autoWrap = caps.autoWrap;
  traits.lateWrap = caps.lateWrap;
  if (!caps.cursorOff.empty()) traits.cursorOff = caps.cursorOff;
  if (!caps.cursorOn.empty()) traits.cursorOn = caps.cursorOn;
  traits.cursorShapes = caps.cursorShapes;
  traits.scrollRegion = caps.scrollRegion;
  traits.insertDeleteLines = caps.insertDeleteLines;
  traits.scrollLines = caps.scrollLines;
  traits.repeatChar = caps.repeatChar;
  traits.eraseChars = caps.eraseChars;
  traits.backColourErase = caps.backColourErase;
  return traits;
}

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const TerminalOptions& options, std::string* error) {
  auto console = std::make_unique<TerminalConsole>(options);
  if (!console->Ready()) {
    if (error) *error = console->Error();
    return nullptr;
  }
  return console;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : input_(0, options.escapeDelayMs), printer_(options.printerTarget) {
  cells.fill(Cell{' ', 0x07});
  if (!isatty(inFd_) || !isatty(outFd_)) {
    error_ = "standard input and output must be a terminal";
    return;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error_ = "the terminal type is not set (TERM is empty)";
    return;
  }
  if (tcgetattr(outFd_, &original_) != 0) {
    error_ = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return;
  }
  TerminalCaps caps;
  if (!LoadTerminalCaps(term, outFd_, caps, &error_)) return;
  EnsureUtf8Locale();

  DisplayTraits traits = DisplayTraitsFor(caps);
  // Inside tmux whatever TERM says, tmux's own repetition counts, and it
  // repeats only ASCII characters (3.3): a row of shading would be lost.
  if (const char* tmux = std::getenv("TMUX"); tmux != nullptr && *tmux != '\0') traits.repeatAsciiOnly = true;
  display_ = TerminalDisplay(traits);
  for (const auto& [seq, code] : caps.keys) input_.Decoder().AddSequence(seq, code);
  hasMouse_ = caps.mouse;
  metaEscape_ = caps.metaSendsEscape;
  enterScreen_ = caps.enterScreen;
  leaveScreen_ = caps.leaveScreen;
  attrsOff_ = caps.attrsOff.empty() ? std::string("\033[m") : caps.attrsOff;
  cursorOn_ = traits.cursorOn;
  // The cursor's shape goes back to the terminal's own with the cursor.
  if (caps.cursorShapes) cursorOn_ += CursorShapeText(CursorShape::kTerminal);

  std::string reset;
  if (hasMouse_) reset += kMouseOff;
  if (metaEscape_) reset += kMetaEscapeBack;
  reset += attrsOff_ + cursorOn_ + leaveScreen_;
  terminal_restore::Arm(outFd_, original_);
  terminal_restore::SetResetSequence(reset);

  open_ = true;
  EnterProgramMode();
  UpdateSize();
  Flush();
}

TerminalConsole::~TerminalConsole() { Close(false); }

void TerminalConsole::EnterProgramMode() {
  const termios settings = ProgramSettings(original_);
  tcsetattr(outFd_, TCSADRAIN, &settings);
  WriteRaw(enterScreen_);
  if (hasMouse_) WriteRaw(kMouseOn);
  if (metaEscape_) WriteRaw(kMetaEscapeOn);
  display_.Forget(*this);
}

void TerminalConsole::LeaveProgramMode() {
  std::string bytes;
  if (hasMouse_) bytes += kMouseOff;
  if (metaEscape_) bytes += kMetaEscapeBack;
  bytes += attrsOff_ + cursorOn_ + leaveScreen_;
  WriteRaw(bytes);
  display_.PenReset();
  tcsetattr(outFd_, TCSADRAIN, &original_);
}

void TerminalConsole::UpdateSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    termRows_ = ws.ws_row;
    termCols_ = ws.ws_col;
  } else {
    termRows_ = kScreenRows;
    termCols_ = kScreenCols;
  }
  display_.SetWindow(termRows_, termCols_);
  display_.Forget(*this);
}

bool TerminalConsole::TooSmall() const { return termRows_ < kScreenRows || termCols_ < kScreenCols; }

void TerminalConsole::WaitUntilLargeEnough() {
  while (open_ && TooSmall()) {
    WriteRaw(TooSmallText(termRows_, termCols_) + display_.Traits().cursorOff);
    // Keys typed at a screen that cannot be seen are dropped.
    do {
      input_.Wait(250);
      input_.Discard();
    } while (!terminal_restore::TakeResize());
    UpdateSize();
  }
  display_.Forget(*this);
}

void TerminalConsole::Redraw() {
  if (!open_) return;
  display_.Forget(*this);
  Flush();
}

void TerminalConsole::Flush() {
  if (!open_) return;
  if (terminal_restore::TakeResize()) UpdateSize();
  if (TooSmall()) WaitUntilLargeEnough();
  if (!open_) return;
  const std::string bytes = display_.Update(*this);
  if (!bytes.empty()) WriteRaw(bytes);
}

void TerminalConsole::WakeAt(uint32_t tick) {
  wakeUps_.Add(tick, terminal_clock::MonotonicSeconds() + terminal_clock::SecondsUntilTick(tick) + 0.0005);
}

int TerminalConsole::MsUntilWake() { return wakeUps_.MsUntilNext(terminal_clock::MonotonicSeconds()); }

Event TerminalConsole::PollEvent() { return Poll(true); }

Event TerminalConsole::PollEventNoWait() { return Poll(false); }

Event TerminalConsole::Poll(bool mayWait) {
  altHeld_ = false;
  if (!open_) return {};
  if (terminal_restore::TakeResize()) UpdateSize();
  input_.ReadAvailable();
  bool waited = false;
  for (;;) {
    if (std::optional<Event> e = input_.Next()) {
      if (e->empty()) continue;  // input dropped
      if (e->IsKey()) {
        if (e->key() == Key::Char(kCtrlL)) {
          Redraw();
          continue;
        }
        altHeld_ = e->key().alt();
        // The Alt key counts as let go at the next poll, which must come
        // soon for a menu that acts on the release.
        if (altHeld_) WakeAt(Ticks() + 1);
      }
      return *e;
    }
    if (waited || !mayWait) return {};
    Flush();
    waited = true;
    const int ms = MsUntilWake();
    if (ms == 0) return {};
    if (!input_.Wait(ms)) {
      MsUntilWake();  // forgets the deadline if that is what ended the wait
      return {};
    }
    input_.ReadAvailable();
  }
}

void TerminalConsole::FlushKeys() {
  if (!open_) return;
  input_.Discard();
}

uint32_t TerminalConsole::Ticks() { return terminal_clock::Ticks(); }

void TerminalConsole::WaitTick() {
  Flush();
  terminal_clock::WaitNextTick();
}

void TerminalConsole::Speaker(int frequency) {
  if (bell_.Change(frequency) && open_) WriteRaw("\a");
}

bool TerminalConsole::PrinterPut(uint8_t ch) {
  printer_.SetTimeoutCount(printerTimeoutCount);
  return printer_.Put(ch);
}

DateTime TerminalConsole::Now() { return terminal_clock::LocalNow(); }

bool TerminalConsole::EndRequested() { return terminal_restore::EndRequested() != 0 || input_.Closed(); }

int TerminalConsole::RunCommandInterpreter(const std::string& dir) {
  if (!open_) return -1;
  Flush();
  LeaveProgramMode();
  // Show what the program put up for the interpreter (its message line) on
  // the user's screen too.
  WriteRaw("\033[H\033[2J" + display_.LeaveText(*this, true));
  interpreterRan_ = true;
  const int result = RunCommandInterpreterOn(outFd_, dir);
  EnterProgramMode();
  terminal_restore::TakeResize();
  UpdateSize();
  Flush();
  return result;
}

void TerminalConsole::WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(outFd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void TerminalConsole::Close(bool leaveScreen) {
  if (!open_) return;
  if (leaveScreen && !TooSmall()) Flush();
  LeaveProgramMode();
  // The interpreter's transcript on the user's screen was drawn by this
  // program: take it away (the scrollback stays as it is). Without DOS
  // Access the user's screen is left as the program found it.
  if (interpreterRan_) WriteRaw("\033[H\033[2J");
  // The rows are left as drawn: no line feed after the last one, which
  // would scroll them up on a terminal of 25 rows.
  if (leaveScreen) WriteRaw(display_.LeaveText(*this, false));
  terminal_restore::Disarm();
  printer_.Close();
  open_ = false;
}

}  // namespace lm

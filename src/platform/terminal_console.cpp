#include "platform/terminal_console.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"
#include "platform/terminal_restore.h"

extern char** environ;

namespace lm {

// ---------------------------------------------------------------------------
// Attributes

int AnsiColour(int pcColour) {
  static constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[static_cast<size_t>(pcColour & 7)] + (pcColour & 8);
}

TerminalStyle StyleFor(uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  TerminalStyle s;
  s.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      s.fg = AnsiColour(fg);
      s.bg = AnsiColour(bg);
      break;
    case ColourDepth::Eight:
      s.fg = AnsiColour(fg & 7);
      s.bg = AnsiColour(bg);
      s.bold = (fg & 8) != 0;
      break;
    case ColourDepth::None:
      // As on a monochrome display: a light background is reverse video,
      // foreground 1 on black is underlined, the bright bit is bold.
      s.fg = 7;
      s.bg = 0;
      s.bold = (fg & 8) != 0;
      if (bg != 0) {
        s.reverse = true;
      } else {
        s.underline = (fg & 7) == 1;
      }
      break;
  }
  return s;
}

std::string SgrFor(const TerminalStyle& style, ColourDepth depth) {
  std::string s = "\033[0";
  if (style.bold) s += ";1";
  if (style.underline) s += ";4";
  if (style.blink) s += ";5";
  if (style.reverse) s += ";7";
  if (depth != ColourDepth::None) {
    s += style.fg < 8 ? ";3" + std::to_string(style.fg) : ";9" + std::to_string(style.fg - 8);
    s += ";4" + std::to_string(style.bg & 7);
  }
  s += 'm';
  return s;
}

// ---------------------------------------------------------------------------
// Input decoding

namespace {

constexpr char kEscChar = '\033';

struct DefaultSequence {
  const char* bytes;
  int scan;
};

// Shift+Tab, an extended key on the PC.
constexpr int kBackTabScan = 15;

constexpr DefaultSequence kDefaultSequences[] = {
    // xterm and VT100 function keys, VT220 and rxvt, the Linux console
    {"\033OP", scan::F1},     {"\033OQ", scan::F2},     {"\033OR", scan::F3},     {"\033OS", scan::F4},
    {"\033[11~", scan::F1},   {"\033[12~", scan::F2},   {"\033[13~", scan::F3},   {"\033[14~", scan::F4},
    {"\033[[A", scan::F1},    {"\033[[B", scan::F2},    {"\033[[C", scan::F3},    {"\033[[D", scan::F4},
    {"\033[[E", scan::F5},    {"\033[15~", scan::F5},   {"\033[17~", scan::F6},   {"\033[18~", scan::F7},
    {"\033[19~", scan::F8},   {"\033[20~", scan::F9},   {"\033[21~", scan::F10},
    // cursor keys in normal and application mode
    {"\033[A", scan::Up},     {"\033[B", scan::Down},   {"\033[C", scan::Right},  {"\033[D", scan::Left},
    {"\033OA", scan::Up},     {"\033OB", scan::Down},   {"\033OC", scan::Right},  {"\033OD", scan::Left},
    // editing keys
    {"\033[H", scan::Home},   {"\033OH", scan::Home},   {"\033[1~", scan::Home},  {"\033[7~", scan::Home},
    {"\033[F", scan::End},    {"\033OF", scan::End},    {"\033[4~", scan::End},   {"\033[8~", scan::End},
    {"\033[2~", scan::Insert}, {"\033[3~", scan::Delete}, {"\033[5~", scan::PgUp}, {"\033[6~", scan::PgDn},
    {"\033[Z", kBackTabScan},
};

int MouseBit(int code) {
  switch (code & 3) {
    case 0: return kMouseLeft;
    case 1: return kMouseMiddle;
    case 2: return kMouseRight;
    default: return 0;
  }
}

InputEvent KeyEvent(Key key, bool alt = false) {
  InputEvent e;
  e.kind = InputEvent::Kind::Keystroke;
  e.key = std::move(key);
  e.alt = alt;
  return e;
}

InputEvent IgnoredEvent() { return InputEvent{}; }

// A mouse report (button code, column, row, and whether it is a release
// report of the SGR form) as an event.
InputEvent MouseReport(int code, int x, int y, bool sgrRelease) {
  InputEvent e;
  if (code & 64) return IgnoredEvent();  // wheel
  e.col = x;
  e.row = y;
  const int bit = MouseBit(code);
  if (code & 32) {
    e.kind = InputEvent::Kind::MouseMove;
    e.buttons = bit;
  } else if (sgrRelease || (code & 3) == 3) {
    e.kind = InputEvent::Kind::MouseRelease;
    e.button = sgrRelease ? bit : 0;
  } else {
    e.kind = InputEvent::Kind::MousePress;
    e.button = bit;
  }
  return e;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

KeyDecoder::KeyDecoder() {
  for (const DefaultSequence& d : kDefaultSequences) AddSequence(d.bytes, d.scan);
  for (int b = 128; b < 256; ++b) fromUnicode_.emplace(Cp437ToUnicode(static_cast<uint8_t>(b)), static_cast<uint8_t>(b));
}

void KeyDecoder::AddSequence(std::string_view seq, int scanCode) {
  if (seq.size() < 2 || seq[0] != kEscChar) return;  // only escape sequences are decoded as keys
  for (auto& s : sequences_) {
    if (s.first == seq) {
      s.second = scanCode;
      return;
    }
  }
  sequences_.emplace_back(std::string(seq), scanCode);
}

InputEvent KeyDecoder::Consume(size_t n, InputEvent e) {
  buffer_.erase(0, std::min(n, buffer_.size()));
  return e;
}

std::pair<KeyDecoder::Match, int> KeyDecoder::MatchSequence(size_t& length) const {
  Match best = Match::None;
  int scanCode = 0;
  for (const auto& [seq, code] : sequences_) {
    if (buffer_.size() >= seq.size()) {
      if (buffer_.compare(0, seq.size(), seq) == 0 && (best != Match::Full || seq.size() > length)) {
        best = Match::Full;
        length = seq.size();
        scanCode = code;
      }
    } else if (best == Match::None && seq.compare(0, buffer_.size(), buffer_) == 0) {
      best = Match::Partial;
    }
  }
  return {best, scanCode};
}

std::optional<InputEvent> KeyDecoder::Next(bool idle) {
  if (buffer_.empty()) return std::nullopt;
  if (buffer_[0] == kEscChar) return TakeEscape(idle);
  return TakeText(idle);
}

std::optional<InputEvent> KeyDecoder::TakeText(bool idle) {
  const auto lead = static_cast<unsigned char>(buffer_[0]);
  if (lead < 0x80) {
    if (lead == 127) return Consume(1, KeyEvent(Key(1, kBackspace)));
    return Consume(1, KeyEvent(Key(1, static_cast<char>(lead))));
  }
  // UTF-8: the character is typed as its code page 437 byte when it has one.
  size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return Consume(1, IgnoredEvent());
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= buffer_.size()) {
      if (!idle) return std::nullopt;
      return Consume(buffer_.size(), IgnoredEvent());
    }
    const auto b = static_cast<unsigned char>(buffer_[i]);
    if ((b & 0xC0) != 0x80) return Consume(i, IgnoredEvent());
    cp = (cp << 6) | (b & 0x3F);
  }
  const auto it = fromUnicode_.find(cp);
  if (it == fromUnicode_.end()) return Consume(length, IgnoredEvent());
  return Consume(length, KeyEvent(Key(1, static_cast<char>(it->second))));
}

std::optional<InputEvent> KeyDecoder::TakeMouse(bool idle) {
  // SGR form: ESC [ < code ; x ; y (M press/move, m release)
  if (buffer_.size() >= 3 && buffer_[1] == '[' && buffer_[2] == '<') {
    std::array<int, 3> v{};
    size_t field = 0;
    bool digits = false;
    for (size_t i = 3; i < buffer_.size(); ++i) {
      const char c = buffer_[i];
      if (c >= '0' && c <= '9') {
        v[field] = std::min(v[field] * 10 + (c - '0'), 100000);
        digits = true;
      } else if (c == ';' && digits && field < 2) {
        ++field;
        digits = false;
      } else if ((c == 'M' || c == 'm') && digits && field == 2) {
        return Consume(i + 1, MouseReport(v[0], v[1], v[2], c == 'm'));
      } else {
        return Consume(i + 1, IgnoredEvent());
      }
    }
    if (!idle) return std::nullopt;
    return Consume(buffer_.size(), IgnoredEvent());
  }
  // The older form: ESC [ M and three bytes, each value plus 32.
  if (buffer_.size() < 6) {
    if (!idle) return std::nullopt;
    return Consume(buffer_.size(), IgnoredEvent());
  }
  const int code = static_cast<unsigned char>(buffer_[3]) - 32;
  const int x = static_cast<unsigned char>(buffer_[4]) - 32;
  const int y = static_cast<unsigned char>(buffer_[5]) - 32;
  return Consume(6, MouseReport(code, x, y, false));
}

std::optional<InputEvent> KeyDecoder::TakeEscape(bool idle) {
  if (buffer_.size() == 1) {
    if (!idle) return std::nullopt;
    return Consume(1, KeyEvent(Key(1, kEsc)));
  }
  if (buffer_[1] == '[' && buffer_.size() >= 3 && (buffer_[2] == '<' || buffer_[2] == 'M')) return TakeMouse(idle);

  size_t length = 0;
  const auto [match, scanCode] = MatchSequence(length);
  if (match == Match::Full) return Consume(length, KeyEvent(ExtendedKey(scanCode)));
  if (match == Match::Partial && !idle) return std::nullopt;

  const char second = buffer_[1];
  if (second == '[' && buffer_.size() >= 3) {
    // Some other control sequence (a key this system has no use for, a
    // paste mark): parameters 0x20..0x3F up to a final byte 0x40..0x7E.
    for (size_t i = 2; i < buffer_.size(); ++i) {
      const auto c = static_cast<unsigned char>(buffer_[i]);
      if (c >= 0x40 && c <= 0x7E) return Consume(i + 1, IgnoredEvent());
      if (c < 0x20 || c > 0x3F) return Consume(i, IgnoredEvent());
    }
    if (!idle) return std::nullopt;
    return Consume(buffer_.size(), IgnoredEvent());
  }
  if (second == 'O' && buffer_.size() >= 3) return Consume(3, IgnoredEvent());
  if (IsAsciiAlnum(second)) return Consume(2, KeyEvent(ExtendedKey(AltScanCode(second)), true));
  // Esc on its own, followed by an ordinary key.
  return Consume(1, KeyEvent(Key(1, kEsc)));
}

// ---------------------------------------------------------------------------
// The terminal console

namespace {

constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";
constexpr const char* kTooSmall = "Linemaker needs a window of at least 80 x 25; please enlarge it";

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  // Drop padding marks ($<5>); the reset path writes the bytes directly.
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

void EnsureUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

double SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
}

void SleepSeconds(double seconds) {
  if (seconds <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  nanosleep(&ts, nullptr);
}

SCREEN* Screen(void* p) { return static_cast<SCREEN*>(p); }

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const TerminalOptions& options, std::string* error) {
  auto console = std::make_unique<TerminalConsole>(options);
  if (!console->Ready()) {
    if (error) *error = console->Error();
    return nullptr;
  }
  return console;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : escapeDelayMs_(options.escapeDelayMs), printer_(options.printerTarget) {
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
  termios original{};
  if (tcgetattr(outFd_, &original) != 0) {
    error_ = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return;
  }
  EnsureUtf8Locale();
  // The handlers go in first, so that the library leaves these signals to us.
  terminal_restore::Arm(outFd_, original);
  SCREEN* screen = newterm(term, stdout, stdin);
  if (screen == nullptr) {
    terminal_restore::Disarm();
    error_ = std::string("unknown terminal type '") + term + "'";
    return;
  }
  screen_ = screen;
  set_term(screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);  // input is read here, never by the library
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  SetUpColours();
  SetUpKeys();
  hasMouse_ = !Capability("kmous").empty();

  std::string reset;
  if (hasMouse_) reset += kMouseOff;
  reset += Capability("sgr0");
  reset += Capability("cnorm");
  reset += Capability("rmcup");
  terminal_restore::SetResetSequence(reset);

  open_ = true;
  UpdateSize();
  Redraw();
  // Written directly, after the library has sent all it buffered.
  if (hasMouse_) WriteRaw(kMouseOn);
}

TerminalConsole::~TerminalConsole() { Close(false); }

void TerminalConsole::SetUpColours() {
  depth_ = ColourDepth::None;
  if (has_colors()) {
    start_color();
    // Pair 0 is light grey on black, the PC's normal text.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      depth_ = ColourDepth::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      depth_ = ColourDepth::Eight;
    }
  }
  const int fgCount = depth_ == ColourDepth::Sixteen ? 16 : 8;
  if (depth_ != ColourDepth::None) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < fgCount; ++fg) {
        const int pair = bg * fgCount + (fg ^ 7);
        if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
      }
  }
  looks_.assign(256, Look{});
  for (int a = 0; a < 256; ++a) {
    const TerminalStyle s = StyleFor(static_cast<uint8_t>(a), depth_);
    Look& look = looks_[static_cast<size_t>(a)];
    look.attrs = A_NORMAL;
    if (s.bold) look.attrs |= A_BOLD;
    if (s.blink) look.attrs |= A_BLINK;
    if (s.reverse) look.attrs |= A_REVERSE;
    if (s.underline) look.attrs |= A_UNDERLINE;
    look.pair = depth_ == ColourDepth::None ? 0 : static_cast<short>(s.bg * fgCount + (s.fg ^ 7));
  }
}

void TerminalConsole::SetUpKeys() {
  static constexpr std::pair<const char*, int> kCaps[] = {
      {"kf1", scan::F1},    {"kf2", scan::F2},     {"kf3", scan::F3},   {"kf4", scan::F4},
      {"kf5", scan::F5},    {"kf6", scan::F6},     {"kf7", scan::F7},   {"kf8", scan::F8},
      {"kf9", scan::F9},    {"kf10", scan::F10},   {"kcuu1", scan::Up}, {"kcud1", scan::Down},
      {"kcub1", scan::Left}, {"kcuf1", scan::Right}, {"khome", scan::Home}, {"kend", scan::End},
      {"kpp", scan::PgUp},  {"knp", scan::PgDn},   {"kich1", scan::Insert}, {"kdch1", scan::Delete},
      {"kcbt", kBackTabScan},
  };
  for (const auto& [name, code] : kCaps) {
    const std::string seq = Capability(name);
    if (!seq.empty()) decoder_.AddSequence(seq, code);
  }
}

void TerminalConsole::UpdateSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  termRows_ = LINES;
  termCols_ = COLS;
  presentedValid_ = false;
}

bool TerminalConsole::TooSmall() const { return termRows_ < kScreenRows || termCols_ < kScreenCols; }

void TerminalConsole::WaitUntilLargeEnough() {
  while (open_ && TooSmall()) {
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, kTooSmall, std::max(termCols_ - 1, 1));
    curs_set(0);
    presentedCursorVisible_ = -1;
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    // Keys typed at a screen that cannot be seen are dropped.
    do {
      WaitInput(250);
      ReadAvailable();
      decoder_.Clear();
    } while (!terminal_restore::TakeResize());
    UpdateSize();
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  presentedValid_ = false;
}

void TerminalConsole::PutCell(int index) {
  const Cell& c = cells[static_cast<size_t>(index)];
  presented_[static_cast<size_t>(index)] = c;
  const Look& look = looks_[c.attr];
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(c.ch)), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, static_cast<attr_t>(look.attrs), look.pair, nullptr);
  mvwadd_wch(stdscr, index / kScreenCols, index % kScreenCols, &cc);
}

void TerminalConsole::Redraw() {
  if (!open_) return;
  werase(stdscr);
  clearok(curscr, TRUE);
  presentedValid_ = false;
  presentedCursorVisible_ = -1;
  Flush();
}

void TerminalConsole::Flush() {
  if (!open_) return;
  if (terminal_restore::TakeResize()) UpdateSize();
  if (TooSmall()) WaitUntilLargeEnough();
  if (!open_) return;

  bool changed = !presentedValid_;
  for (int i = 0; i < kScreenCells; ++i) {
    if (!presentedValid_ || cells[static_cast<size_t>(i)] != presented_[static_cast<size_t>(i)]) {
      PutCell(i);
      changed = true;
    }
  }
  presentedValid_ = true;

  const int row = std::clamp(cursorRow, 1, kScreenRows);
  const int col = std::clamp(cursorCol, 1, kScreenCols);
  const int visible = cursorVisible ? 1 : 0;
  if (visible != presentedCursorVisible_) {
    curs_set(visible);
    presentedCursorVisible_ = visible;
    changed = true;
  }
  if (row != presentedCursorRow_ || col != presentedCursorCol_) {
    presentedCursorRow_ = row;
    presentedCursorCol_ = col;
    changed = true;
  }
  if (!changed) return;
  wmove(stdscr, row - 1, col - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalConsole::ReadAvailable() {
  if (inputClosed_) return;
  char buf[4096];
  for (int round = 0; round < 16; ++round) {
    pollfd p{inFd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    if (!(p.revents & POLLIN)) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) inputClosed_ = true;
      return;
    }
    const ssize_t n = read(inFd_, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)));
      if (static_cast<size_t>(n) < sizeof buf) return;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;
      return;
    }
  }
}

bool TerminalConsole::WaitInput(int ms) {
  if (inputClosed_) {
    // The terminal has gone; wait out the time rather than spin.
    SleepSeconds(ms / 1000.0);
    return false;
  }
  pollfd p{inFd_, POLLIN, 0};
  const int r = poll(&p, 1, ms);
  if (r > 0) {
    if (p.revents & POLLIN) return true;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) inputClosed_ = true;
  }
  return false;
}

int TerminalConsole::MsToNextTick() const {
  const double s = SecondsSinceMidnight();
  const double next = (std::floor(s * kTicksPerSecond) + 1.0) / kTicksPerSecond;
  const int ms = static_cast<int>(std::ceil((next - s) * 1000.0));
  return std::clamp(ms, 1, 60);
}

std::string TerminalConsole::PollKey() {
  altHeld_ = false;
  if (!open_) return "";
  if (terminal_restore::TakeResize()) UpdateSize();
  ReadAvailable();
  bool waited = false;
  for (;;) {
    std::optional<InputEvent> e = decoder_.Next(false);
    if (!e && !decoder_.Empty()) {
      // Part of a sequence: give the rest a moment to arrive.
      if (WaitInput(escapeDelayMs_)) {
        ReadAvailable();
        continue;
      }
      e = decoder_.Next(true);
    }
    if (e) {
      switch (e->kind) {
        case InputEvent::Kind::Ignored:
          continue;
        case InputEvent::Kind::Keystroke:
          altHeld_ = e->alt;
          return e->key;
        default:
          ApplyMouse(*e);
          return "";
      }
    }
    if (waited) return "";
    Flush();
    waited = true;
    if (!WaitInput(MsToNextTick())) return "";
    ReadAvailable();
  }
}

void TerminalConsole::ApplyMouse(const InputEvent& e) {
  const int top = std::max(1, limitTop);
  const int bottom = std::max(top, std::min(kScreenRows, limitBottom));
  const int left = std::max(1, limitLeft);
  const int right = std::max(left, std::min(kScreenCols, limitRight));
  mouse.row = std::clamp(e.row, top, bottom);
  mouse.col = std::clamp(e.col, left, right);
  switch (e.kind) {
    case InputEvent::Kind::MousePress: {
      const size_t b = e.button == kMouseLeft ? 0 : e.button == kMouseRight ? 1 : 2;
      mouse.buttons |= e.button;
      ++mouse.presses[b];
      mouse.pressRow[b] = mouse.row;
      mouse.pressCol[b] = mouse.col;
      break;
    }
    case InputEvent::Kind::MouseRelease:
      mouse.buttons = e.button == 0 ? 0 : mouse.buttons & ~e.button;
      break;
    case InputEvent::Kind::MouseMove:
      if (e.buttons >= 0) mouse.buttons = e.buttons;
      break;
    default:
      break;
  }
}

void TerminalConsole::FlushKeys() {
  if (!open_) return;
  ReadAvailable();
  decoder_.Clear();
}

uint32_t TerminalConsole::Ticks() {
  return static_cast<uint32_t>(std::floor(SecondsSinceMidnight() * kTicksPerSecond));
}

void TerminalConsole::WaitTick() {
  Flush();
  const uint32_t start = Ticks();
  for (int i = 0; i < 4 && Ticks() == start; ++i) {
    const double s = SecondsSinceMidnight();
    const double next = (std::floor(s * kTicksPerSecond) + 1.0) / kTicksPerSecond;
    SleepSeconds(next - s + 0.0005);
  }
}

void TerminalConsole::Speaker(int frequency) {
  // A terminal has only its bell: one ring each time the speaker goes on.
  if (frequency > 0 && !speakerOn_ && open_) beep();
  speakerOn_ = frequency > 0;
}

bool TerminalConsole::PrinterPut(uint8_t ch) {
  printer_.SetTimeoutCount(printerTimeoutCount);
  return printer_.Put(ch);
}

DateTime TerminalConsole::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  DateTime d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  return d;
}

int TerminalConsole::RunCommandInterpreter(const std::string& dir) {
  if (!open_) return -1;
  Flush();
  if (hasMouse_) WriteRaw(kMouseOff);
  def_prog_mode();
  endwin();
  // endwin leaves the program's (alternate) screen; show what the program
  // put up for the interpreter (its message line) on the user's screen too.
  WriteRaw("\033[H\033[2J");
  LeaveScreenText();
  interpreterRan_ = true;

  const char* env = std::getenv("SHELL");
  std::string shell = env != nullptr && *env != '\0' ? env : "/bin/sh";
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  terminal_restore::IgnoreInterrupts(true);
  char* argv[] = {shell.data(), nullptr};
  pid_t pid = -1;
  int result = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  if (posix_spawnp(&pid, shell.c_str(), &actions, &attr, argv, environ) == 0) {
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r == pid) result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  terminal_restore::IgnoreInterrupts(false);

  reset_prog_mode();
  terminal_restore::TakeResize();
  UpdateSize();
  Redraw();
  if (hasMouse_) WriteRaw(kMouseOn);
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

void TerminalConsole::LeaveScreenText() {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    int lastAttr = -1;
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = At(r, c);
      if (cell.attr != lastAttr) {
        out += SgrFor(StyleFor(cell.attr, depth_), depth_);
        lastAttr = cell.attr;
      }
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
    }
    out += "\033[0m\n";
  }
  WriteRaw(out);
}

void TerminalConsole::Close(bool leaveScreen) {
  if (!open_) return;
  if (leaveScreen && !TooSmall()) Flush();
  if (hasMouse_) WriteRaw(kMouseOff);
  curs_set(1);
  endwin();
  // The interpreter's transcript on the user's screen was drawn by this
  // program: take it away (the scrollback stays as it is). Without DOS
  // Access the user's screen is left as the program found it.
  if (interpreterRan_) WriteRaw("\033[H\033[2J");
  if (leaveScreen) LeaveScreenText();
  delscreen(Screen(screen_));
  screen_ = nullptr;
  terminal_restore::Disarm();
  printer_.Close();
  open_ = false;
}

}  // namespace lm

/*
 * Plays a queue of scripted input to the program and turns the screen it draws into the bytes a
 * terminal would get. The builder methods and LoadScript append events at the back of script_;
 * PollEvent and FlushKeys take them from the front. Keys and mouse events cost no time: tick moves
 * only on empty polls and timer waits, and Ticks and Now are both worked out from it. The row and
 * text readers look at the cells themselves, so they also see what has not yet been presented.
 */
#include "platform/scripted_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/cp437.h"
#include "platform/printer_port.h"

#include "platform/terminal_restore.h"

namespace lm {

bool ScriptedConsole::EndRequested() { return endRequested || terminal_restore::EndRequested() != 0; }

ScriptedConsole::ScriptedConsole() { cells.fill(Cell{' ', 0x07}); }

ScriptedConsole& ScriptedConsole::Keys(std::initializer_list<Key> keys) {
  for (const Key& k : keys) Press(k);
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(const Key& key) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Keystroke;
  e.key = key;
  script_.push_back(e);
  return *this;
}

ScriptedConsole& ScriptedConsole::Alt(char letter) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Keystroke;
  e.key = Key::Alt(letter);
  script_.push_back(e);
  return *this;
}

ScriptedConsole& ScriptedConsole::Type(std::string_view text) {
  for (char c : text) Press(Key::Char(c));
  return *this;
}

// An unknown name throws here, while the script is being built, whereas LoadScript reports one
// through its error text.
ScriptedConsole& ScriptedConsole::Named(std::string_view name) {
  auto key = ParseKeyName(name);
  if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
  ScriptEvent e;
  e.key = *key;
  script_.push_back(e);
  return *this;
}

// buttons is the whole set held afterwards, not the change; PollEvent works out press or release
// by comparing it with the set held before.
ScriptedConsole& ScriptedConsole::MouseEvent(int row, int col, int buttons) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  script_.push_back(e);
  return *this;
}

// The second event holds no buttons at all, so a click also lets go of any button an earlier event
// left down.
ScriptedConsole& ScriptedConsole::Click(int row, int col) {
  return MouseEvent(row, col, kMouseLeft).MouseEvent(row, col, 0);
}

ScriptedConsole& ScriptedConsole::RightClick(int row, int col) {
  return MouseEvent(row, col, kMouseRight).MouseEvent(row, col, 0);
}

ScriptedConsole& ScriptedConsole::Wait(int ticks) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Wait;
  e.ticks = ticks;
  script_.push_back(e);
  return *this;
}

ScriptedConsole& ScriptedConsole::Snap() {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Snap;
  script_.push_back(e);
  return *this;
}

namespace {

// The whole text must be the number: "12" passes, while "12x", " 12" and an empty text fail.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

// Events are added behind those already queued. A bad line puts the queue back as it was on entry,
// so a script is taken whole or not at all.
bool ScriptedConsole::LoadScript(std::string_view text, std::string* error) {
  std::deque<ScriptEvent> saved = script_;
  int lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    script_ = saved;
    return false;
  };
  // With <= a text ending in a newline gives one more, empty line, which is skipped; an empty text
  // is likewise a valid script without events.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line starting with # is always a comment, so that character has to be typed as text:#.
    if (line.empty() || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (line.rfind("text:", 0) == 0) {
      Type(line.substr(5));
    } else if (line == "snap") {
      Snap();
    } else if (line.rfind("wait:", 0) == 0) {
      int n = 0;
      if (!ParseInt(line.substr(5), n) || n < 0) return fail("wait:N needs a tick count");
      // n is known not to be negative here, so the cast cannot turn it into a huge count.
      if (static_cast<uint32_t>(n) > kTicksPerDay)
        return fail("wait:N is limited to a day (" + std::to_string(kTicksPerDay) + " ticks)");
      Wait(n);
    } else if (line.rfind("mouse:", 0) == 0) {
      // mouse:ACTION ROW COL, ACTION one of click, rclick, dblclick, press,
      // rpress, release, move.
      const auto w = Words(line.substr(6));
      int row = 0, col = 0;
      // The word count is tested first because w[1] and w[2] exist only when it is 3.
      if (w.size() != 3 || !ParseInt(w[1], row) || !ParseInt(w[2], col) || row < 1 || row > kScreenRows || col < 1 ||
          col > kScreenCols)
        return fail("mouse:ACTION ROW COL expected (ROW 1..25, COL 1..80)");
      const std::string& a = w[0];
      if (a == "click")
        Click(row, col);
      else if (a == "rclick")
        RightClick(row, col);
      else if (a == "dblclick")
        Click(row, col).Click(row, col);
      else if (a == "press")
        MouseEvent(row, col, kMouseLeft);
      else if (a == "rpress")
        MouseEvent(row, col, kMouseRight);
      else if (a == "release")
        MouseEvent(row, col, 0);
      else if (a == "move")
        MouseEvent(row, col, kKeepButtons);
      else
        return fail("unknown mouse action '" + a + "'");
    } else {
      auto key = ParseKeyName(line);
      if (!key) return fail("unknown key '" + std::string(line) + "'");
      ScriptEvent e;
      e.key = *key;
      script_.push_back(e);
    }
    if (end == text.size()) break;
  }
  return true;
}

// The display is made on first use, so that terminalTraits can still be set after construction;
// later changes to it do not reach the display.
void ScriptedConsole::Present() {
  if (!display_) display_.emplace(terminalTraits);
  terminalBytes += display_->Update(*this);
}

bool ScriptedConsole::LoadScriptFile(const std::string& path, std::string* error) {
  auto fail = [error](int err) {
    if (error) *error = std::string("cannot read the key script: ") + std::strerror(err);
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  std::string text;
  char buf[65536];
  for (;;) {
    // Opening a directory for reading can succeed; it is this read that then fails and gives the
    // reason.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
      // Checked after each block, so an endless source stops at most one buffer past the limit.
      if (text.size() > kMaxScriptBytes) {
        ::close(fd);
        if (error)
          *error = "the key script is larger than " + std::to_string(kMaxScriptBytes) + " bytes (at most " +
                   std::to_string(kMaxScriptBytes >> 20) + " MiB)";
        return false;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // Kept before close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
  }
  ::close(fd);
  return LoadScript(text, error);
}

Event ScriptedConsole::PollEvent() {
  // AltHeld speaks only for the key this poll returns, so the flag is cleared even when the poll
  // ends up empty.
  altNow_ = false;
  while (!script_.empty()) {
    ScriptEvent e = script_.front();
    switch (e.kind) {
      case ScriptEvent::Kind::Snap:
        // Taken off before the callback runs, so the callback sees only what is still to come and
        // may add events itself.
        script_.pop_front();
        if (onSnap) onSnap(*this);
        continue;
      case ScriptEvent::Kind::Wait:
        if (e.ticks <= 0) {
          script_.pop_front();
          continue;
        }
        // e is a copy, so the count is lowered in the queue. Wait(3) gives three empty polls, and
        // the third removes the event.
        if (--script_.front().ticks <= 0) script_.pop_front();
        Present();
        ++tick;
        return {};
      case ScriptEvent::Kind::Keystroke:
        script_.pop_front();
        if (e.key == Key::Char('\x0c')) {
          // Ctrl+L: the whole screen is sent again.
          if (!display_) display_.emplace(terminalTraits);
          display_->Forget(*this);
          continue;
        }
        altNow_ = e.key.alt();
        return e.key;
      case ScriptEvent::Kind::Mouse: {
        script_.pop_front();
        // One script line is one event: the buttons it presses, else those
        // it lets go, else a move; the buttons held afterwards always said.
        const int buttons = e.buttons == kKeepButtons ? heldButtons_ : e.buttons;
        // From nothing held, a left click gives newly = left, a Press; its second event gives
        // released = left, a Release. A move leaves both 0, and kind keeps its default.
        const int newly = buttons & ~heldButtons_;
        const int released = heldButtons_ & ~buttons;
        heldButtons_ = buttons;
        lm::MouseEvent m;
        m.row = e.row;
        m.col = e.col;
        m.buttons = buttons;
        if (newly != 0) {
          m.kind = lm::MouseEvent::Kind::Press;
          m.button = newly;
        } else if (released != 0) {
          m.kind = lm::MouseEvent::Kind::Release;
          m.button = released;
        }
        return m;
      }
    }
  }
  // Sent before the throw below, so terminalBytes includes the last screen. With idlePollsAtEnd at
  // 2, two polls come back empty and the third throws.
  Present();
  if (idleAtEnd_ >= idlePollsAtEnd) throw ScriptEnded();
  ++idleAtEnd_;
  ++tick;
  return {};
}

// With keys a and b, a wait, then c queued, a and b go and c stays. A mouse event at the front
// stops the flush too.
void ScriptedConsole::FlushKeys() {
  // Type-ahead is what the script holds before its next wait or snap.
  while (!script_.empty() && script_.front().kind == ScriptEvent::Kind::Keystroke) script_.pop_front();
}

uint32_t ScriptedConsole::Ticks() {
  const uint32_t startTicks =
      static_cast<uint32_t>((startTime.hour * 3600 + startTime.minute * 60 + startTime.second) * kTicksPerSecond);
  return startTicks + tick;
}

DateTime ScriptedConsole::Now() {
  DateTime t = startTime;
  // Whole seconds only. 3725 seconds after a 10:00:00 start, total is 39725, which gives 11:02:05.
  const int64_t secs = static_cast<int64_t>(tick / kTicksPerSecond);
  int64_t total = t.hour * 3600 + t.minute * 60 + t.second + secs;
  total %= 86400;
  t.hour = static_cast<int>(total / 3600);
  t.minute = static_cast<int>(total / 60 % 60);
  t.second = static_cast<int>(total % 60);
  return t;
}

bool ScriptedConsole::PrinterPut(uint8_t ch) {
  // Called first, so the callback can change the port or the limit for this very character.
  if (onPrinterPut) onPrinterPut(*this);
  if (port) {
    port->SetTimeoutCount(printerTimeoutCount);
    return port->Put(ch);
  }
  // With a limit of 3 the fourth character is refused; a negative limit never refuses. The count
  // is the length of printed, so clearing that makes room again.
  if (printerAcceptLimit >= 0 && static_cast<int>(printed.size()) >= printerAcceptLimit) return false;
  printed.push_back(static_cast<char>(ch));
  return true;
}

// row must be 1..25, as At does not check it. One byte is one column here, whereas in RowText a
// character may take several bytes.
std::string ScriptedConsole::RowBytes(int row) const {
  std::string s;
  for (int c = 1; c <= kScreenCols; ++c) s.push_back(static_cast<char>(At(row, c).ch));
  return s;
}

std::string ScriptedConsole::RowText(int row) const { return Cp437ToUtf8(RowBytes(row)); }

std::string ScriptedConsole::Text(int row, int col, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) {
    // The index runs on into the next row: row 1, column 79, length 4 reads cells 78 to 81, the
    // last two of row 1 and the first two of row 2. It stops at the end of the screen.
    const int idx = (row - 1) * kScreenCols + (col - 1) + i;
    if (idx < 0 || idx >= kScreenCells) break;
    s.push_back(static_cast<char>(cells[static_cast<size_t>(idx)].ch));
  }
  return Cp437ToUtf8(s);
}

std::string ScriptedConsole::ScreenText() const {
  std::string s;
  for (int r = 1; r <= kScreenRows; ++r) {
    s += RowText(r);
    if (r < kScreenRows) s += '\n';
  }
  return s;
}

}  // namespace lm

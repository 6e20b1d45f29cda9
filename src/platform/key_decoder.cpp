#include "platform/key_decoder.h"

#include <algorithm>
#include <array>

#include "platform/console.h"
#include "platform/cp437.h"

namespace lm {

namespace {

constexpr char kEscChar = '\033';

struct DefaultSequence {
  const char* bytes;
  int scan;
};

constexpr DefaultSequence kDefaultSequences[] = {
    // xterm and VT100 function keys, VT220 and rxvt, the Linux console
    {"\033OP", scan::F1},
    {"\033OQ", scan::F2},
    {"\033OR", scan::F3},
    {"\033OS", scan::F4},
    {"\033[11~", scan::F1},
    {"\033[12~", scan::F2},
    {"\033[13~", scan::F3},
    {"\033[14~", scan::F4},
    {"\033[[A", scan::F1},
    {"\033[[B", scan::F2},
    {"\033[[C", scan::F3},
    {"\033[[D", scan::F4},
    {"\033[[E", scan::F5},
    {"\033[15~", scan::F5},
    {"\033[17~", scan::F6},
    {"\033[18~", scan::F7},
    {"\033[19~", scan::F8},
    {"\033[20~", scan::F9},
    {"\033[21~", scan::F10},
    // cursor keys in normal and application mode
    {"\033[A", scan::Up},
    {"\033[B", scan::Down},
    {"\033[C", scan::Right},
    {"\033[D", scan::Left},
    {"\033OA", scan::Up},
    {"\033OB", scan::Down},
    {"\033OC", scan::Right},
    {"\033OD", scan::Left},
    // editing keys
    {"\033[H", scan::Home},
    {"\033OH", scan::Home},
    {"\033[1~", scan::Home},
    {"\033[7~", scan::Home},
    {"\033[F", scan::End},
    {"\033OF", scan::End},
    {"\033[4~", scan::End},
    {"\033[8~", scan::End},
    {"\033[2~", scan::Insert},
    {"\033[3~", scan::Delete},
    {"\033[5~", scan::PgUp},
    {"\033[6~", scan::PgDn},
    {"\033[Z", kBackTabScan},
};

// The terminal numbers buttons left, middle, right, while the mouse bits run left, right, middle,
// hence the swap. Code 3 names no button and gives 0.
int MouseBit(int code) {
  switch (code & 3) {
    case 0: return kMouseLeft;
    case 1: return kMouseMiddle;
    case 2: return kMouseRight;
    default: return 0;
  }
}

Event KeyEvent(Key key) { return Event(key); }

// Input taken and dropped: no event.
Event IgnoredEvent() { return Event(); }

// A mouse report (button code, column, row, and whether it is a release
// report of the SGR form) as an event. A report says the buttons held only
// with a move.
Event MouseReport(int code, int x, int y, bool sgrRelease) {
  if (code & 64) return IgnoredEvent();  // wheel
  MouseEvent e;
  e.col = x;
  e.row = y;
  const int bit = MouseBit(code);
  if (code & 32) {
    e.kind = MouseEvent::Kind::Move;
    e.buttons = bit;
  } else if (sgrRelease || (code & 3) == 3) {
    e.kind = MouseEvent::Kind::Release;
    e.button = sgrRelease ? bit : 0;
  } else {
    e.kind = MouseEvent::Kind::Press;
    e.button = bit;
  }
  return e;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letter or digit of an eight-bit Meta form (the character plus 128);
// '\0' for any other byte.
char MetaLetter(unsigned char b) {
  const auto c = static_cast<char>(b & 0x7F);
  return b >= 0x80 && IsAsciiAlnum(c) ? c : '\0';
}

}  // namespace

KeyDecoder::KeyDecoder() {
  for (const DefaultSequence& d : kDefaultSequences) AddSequence(d.bytes, d.scan);
  // Bytes below 128 are left out because TakeText handles them directly, without this map.
  for (int b = 128; b < 256; ++b)
    fromUnicode_.emplace(Cp437ToUnicode(static_cast<uint8_t>(b)), static_cast<uint8_t>(b));
}

void KeyDecoder::AddSequence(std::string_view seq, int scanCode) {
  if (seq.size() < 2 || seq[0] != kEscChar) return;  // only escape sequences are decoded as keys
  // A sequence already in the table gets the new scan code, so a later call overrides a default.
  for (auto& s : sequences_) {
    if (s.first == seq) {
      s.second = scanCode;
      return;
    }
  }
  sequences_.emplace_back(std::string(seq), scanCode);
}

Event KeyDecoder::Consume(size_t n, Event e) {
  buffer_.erase(0, std::min(n, buffer_.size()));
  return e;
}

// Finds the longest table entry that the buffer starts with. Partial is reported only when no
// entry matches in full and the whole buffer is the beginning of one, as ESC [ 1 is of ESC [ 1 5
// ~. The length is set for a full match only.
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

std::optional<Event> KeyDecoder::Next(bool idle) {
  if (buffer_.empty()) return std::nullopt;
  if (buffer_[0] == kEscChar) return TakeEscape(idle);
  return TakeText(idle);
}

std::optional<Event> KeyDecoder::TakeText(bool idle) {
  const auto lead = static_cast<unsigned char>(buffer_[0]);
  if (lead < 0x80) {
    if (lead == 127) return Consume(1, KeyEvent(keys::Backspace));
    return Consume(1, KeyEvent(Key::Char(static_cast<char>(lead))));
  }
  // A terminal whose Meta key sets the eighth bit sends Alt+letter as the
  // letter plus 128: a byte that is no UTF-8 character is taken so.
  const char meta = MetaLetter(lead);
  auto notUtf8 = [&](size_t n) { return meta != '\0' ? Consume(1, KeyEvent(Key::Alt(meta))) : Consume(n, IgnoredEvent()); };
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
    return notUtf8(1);
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= buffer_.size()) {
      if (!idle) return std::nullopt;
      return notUtf8(buffer_.size());
    }
    const auto b = static_cast<unsigned char>(buffer_[i]);
    if ((b & 0xC0) != 0x80) return notUtf8(i);
    cp = (cp << 6) | (b & 0x3F);
  }
  // The same in a UTF-8 locale: the letter plus 128 as a Latin-1
  // character (xterm's default sends C3 A1 for Alt+A). No field of the
  // program takes these characters as text.
  if (cp >= 0x80 && cp <= 0xFF) {
    if (const char c = MetaLetter(static_cast<unsigned char>(cp)); c != '\0')
      return Consume(length, KeyEvent(Key::Alt(c)));
  }
  const auto it = fromUnicode_.find(cp);
  if (it == fromUnicode_.end()) return Consume(length, IgnoredEvent());
  return Consume(length, KeyEvent(Key::Char(static_cast<char>(it->second))));
}

std::optional<Event> KeyDecoder::TakeMouse(bool idle) {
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

std::optional<Event> KeyDecoder::TakeEscape(bool idle) {
  if (buffer_.size() == 1) {
    if (!idle) return std::nullopt;
    return Consume(1, KeyEvent(keys::Esc));
  }
  if (buffer_[1] == '[' && buffer_.size() >= 3 && (buffer_[2] == '<' || buffer_[2] == 'M')) return TakeMouse(idle);

  size_t length = 0;
  const auto [match, scanCode] = MatchSequence(length);
  if (match == Match::Full) return Consume(length, KeyEvent(Key::Extended(scanCode)));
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
  if (IsAsciiAlnum(second)) return Consume(2, KeyEvent(Key::Alt(second)));
  // Esc on its own, followed by an ordinary key.
  return Consume(1, KeyEvent(keys::Esc));
}

}  // namespace lm

// Terminal input bytes as PC keys and mouse events: the key sequences of
// the common terminals (xterm, VT220, the Linux console, rxvt) and the
// terminal's own, Alt+key as an Esc prefix or as the key plus 128 (a
// Meta key that sets the eighth bit: the byte itself, or in a UTF-8 locale
// the Latin-1 character), xterm mouse reports (SGR and the older form),
// UTF-8 characters as their code page 437 bytes. Pure: bytes in, events
// out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/keys.h"

namespace lm {

// Shift+Tab, an extended key on the PC.
constexpr int kBackTabScan = 15;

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

  // The next event; an empty one for input taken and dropped (a wheel
  // report, an unknown sequence, bytes of no character). Without idle, bytes that may be the start of a longer
  // sequence (Esc, the first bytes of a key or mouse report) wait for more
  // and nullopt is returned; with idle (no more bytes came within the escape
  // delay) they are taken for what they are: a lone Esc is the Esc key, Esc
  // and a letter or digit is Alt with it. nullopt also when empty.
  std::optional<Event> Next(bool idle);

 private:
  enum class Match { None, Partial, Full };
  std::pair<Match, int> MatchSequence(size_t& length) const;
  std::optional<Event> TakeMouse(bool idle);
  std::optional<Event> TakeEscape(bool idle);
  std::optional<Event> TakeText(bool idle);
  Event Consume(size_t n, Event e);

  std::string buffer_;
  std::vector<std::pair<std::string, int>> sequences_;
  std::unordered_map<char32_t, uint8_t> fromUnicode_;
};

}  // namespace lm

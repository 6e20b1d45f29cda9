// PC keys as the program sees them: an ordinary key is a character, an
// extended key (function keys, arrows, Alt combinations) a PC scan code, and
// an Alt combination also says that Alt was held.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The PC scan code of Alt with a letter (A..Z, either case) or a digit;
// 0 for any other character.
int AltScanCode(char c);

class Key {
 public:
  constexpr Key() = default;

  // An ordinary key: the character it types (a control character for Enter,
  // Esc, Backspace, Tab and Ctrl+letter).
  static constexpr Key Char(char c) {
    Key k;
    k.kind_ = Kind::Char;
    k.ch_ = c;
    return k;
  }
  // An extended key by its scan code (0..255).
  static constexpr Key Extended(int scanCode) {
    Key k;
    k.kind_ = Kind::Extended;
    k.scan_ = static_cast<uint8_t>(scanCode);
    return k;
  }
  // Alt with a letter or a digit: the extended key of its scan code, Alt held.
  static Key Alt(char c) {
    Key k = Extended(AltScanCode(c));
    k.alt_ = true;
    return k;
  }

  // No key: an empty poll, or a key already served.
  constexpr bool empty() const { return kind_ == Kind::None; }
  constexpr void clear() { *this = Key(); }

  constexpr bool IsChar() const { return kind_ == Kind::Char; }
  constexpr bool IsChar(char c) const { return IsChar() && ch_ == c; }
  // The letter in either case (letter given in either case too).
  constexpr bool IsLetter(char letter) const { return IsChar() && Upper(ch_) == Upper(letter); }
  constexpr bool IsExtended() const { return kind_ == Kind::Extended; }
  constexpr bool IsExtended(int scanCode) const { return IsExtended() && scan_ == scanCode; }

  // The character of an ordinary key; '\0' for any other.
  constexpr char ch() const { return IsChar() ? ch_ : '\0'; }
  // The scan code of an extended key; -1 for any other.
  constexpr int scan() const { return IsExtended() ? scan_ : -1; }
  // Whether Alt was held for it (an Alt combination).
  constexpr bool alt() const { return alt_; }

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : uint8_t { None, Char, Extended };
  static constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

  Kind kind_ = Kind::None;
  char ch_ = '\0';
  uint8_t scan_ = 0;
  bool alt_ = false;
};

namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr int Insert = 82, Delete = 83;
}  // namespace scan

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;

// The keys the program asks for most.
namespace keys {
constexpr Key Enter = Key::Char(kEnter);
constexpr Key Esc = Key::Char(kEsc);
constexpr Key Backspace = Key::Char(kBackspace);
constexpr Key Tab = Key::Char(kTab);
}  // namespace keys

// Parses a key name: Enter, Esc, Backspace, Tab, Space, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Insert, Delete, F1..F10 (names in any case),
// Alt+X for a letter or digit X (Alt held), Ctrl+X for a letter, or a single
// character.
std::optional<Key> ParseKeyName(std::string_view name);

// A readable name of a key, for logs and test messages.
std::string KeyName(const Key& key);

// The key's name, for test messages.
std::ostream& operator<<(std::ostream& out, const Key& key);

}  // namespace lm

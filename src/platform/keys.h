// PC keys as the program sees them: a one-character string for an ordinary
// key, character 0 followed by the scan code for an extended key, "" for none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lm {

using Key = std::string;

namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr int Insert = 82, Delete = 83;
}  // namespace scan

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;

inline Key ExtendedKey(int scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }
inline int ScanCode(const Key& k) { return IsExtended(k) ? static_cast<unsigned char>(k[1]) : -1; }
inline bool IsExtendedKey(const Key& k, int scanCode) { return IsExtended(k) && ScanCode(k) == scanCode; }

// The PC scan code of Alt with a letter (A..Z, either case) or a digit;
// 0 for any other character.
int AltScanCode(char c);

// Parses a key name: Enter, Esc, Backspace, Tab, Space, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Insert, Delete, F1..F10 (names in any case),
// Alt+X for a letter or digit X, Ctrl+X for a letter, or a single character.
// Sets alt when the key is an Alt combination.
std::optional<Key> ParseKeyName(std::string_view name, bool* alt = nullptr);

// A readable name of a key, for logs and test messages.
std::string KeyName(const Key& key);

}  // namespace lm

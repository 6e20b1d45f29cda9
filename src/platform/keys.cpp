/*
 * Converts between readable key names and Key values, and finds the PC scan codes behind Alt
 * combinations. Parsing and printing read one shared table, so a row added there changes both. The
 * two are not exact inverses: Alt+A parses to extended key 30, which prints as Ext30, a form the
 * parser does not take.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <cstring>
#include <ostream>

namespace lm {
namespace {

struct Named {
  const char* name;
  int scan;    // > 0: extended key with this scan code
  char plain;  // otherwise this character
};

constexpr std::array<Named, 25> kNames = {{
    {"Enter", 0, kEnter},
    {"Esc", 0, kEsc},
    {"Backspace", 0, kBackspace},
    {"Tab", 0, kTab},
    {"Space", 0, ' '},
    {"Up", scan::Up, 0},
    {"Down", scan::Down, 0},
    {"Left", scan::Left, 0},
    {"Right", scan::Right, 0},
    {"Home", scan::Home, 0},
    {"End", scan::End, 0},
    {"PgUp", scan::PgUp, 0},
    {"PgDn", scan::PgDn, 0},
    {"Insert", scan::Insert, 0},
    {"Delete", scan::Delete, 0},
    {"F1", scan::F1, 0},
    {"F2", scan::F2, 0},
    {"F3", scan::F3, 0},
    {"F4", scan::F4, 0},
    {"F5", scan::F5, 0},
    {"F6", scan::F6, 0},
    {"F7", scan::F7, 0},
    {"F8", scan::F8, 0},
    {"F9", scan::F9, 0},
    {"F10", scan::F10, 0},
}};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

int AltScanCode(char c) {
  // A letter's index plus one is its scan code, with spaces filling the codes between the rows: Q
  // at index 15 gives 16, A at 29 gives 30. Changing the padding shifts the later rows.
  static constexpr std::string_view kRows = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= '1' && u <= '9') return 120 + (u - '1');
  if (u == '0') return 129;
  if (u < 'A' || u > 'Z') return 0;
  const size_t pos = kRows.find(u);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::optional<Key> ParseKeyName(std::string_view name) {
  if (name.size() == 1) return Key::Char(name[0]);
  for (const Named& n : kNames) {
    if (EqualNoCase(name, n.name)) return n.scan > 0 ? Key::Extended(n.scan) : Key::Char(n.plain);
  }
  if (name.size() == 5 && EqualNoCase(name.substr(0, 4), "Alt+")) {
    // Key::Alt would turn a character without a scan code into extended key 0.
    if (AltScanCode(name[4]) == 0) return std::nullopt;
    return Key::Alt(name[4]);
  }
  if (name.size() == 6 && EqualNoCase(name.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(name[5]))) {
    // Ctrl+C gives 3; Ctrl+M gives 13, the same key as Enter.
    return Key::Char(static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1));
  }
  return std::nullopt;
}

std::string KeyName(const Key& key) {
  if (key.empty()) return "(none)";
  if (key.IsExtended()) {
    for (const Named& n : kNames)
      if (n.scan == key.scan()) return n.name;
    return "Ext" + std::to_string(key.scan());
  }
  // The scan test keeps character 0 from matching the rows of extended keys, whose plain field is
  // 0.
  for (const Named& n : kNames)
    if (n.scan == 0 && n.plain == key.ch()) return n.name;
  // Unsigned, so that a byte of 128 or more prints as Chr128 upward and not as a negative number.
  const unsigned char c = static_cast<unsigned char>(key.ch());
  if (c >= 33 && c < 127) return std::string(1, key.ch());
  return "Chr" + std::to_string(c);
}

std::ostream& operator<<(std::ostream& out, const Key& key) { return out << KeyName(key); }

}  // namespace lm

// The key type: what each kind of key answers, key names both ways, and the
// Alt scan codes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keys.h"

namespace lm {
namespace {

TEST(Key, EachKindAnswersOnlyForItself) {
  const Key none;
  const Key y = Key::Char('y');
  const Key nul = Key::Char('\0');  // Ctrl+@ types a zero byte: a key, not none
  const Key f1 = Key::Extended(scan::F1);
  const Key altS = Key::Alt('s');

  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(nul.empty());
  EXPECT_TRUE(nul.IsChar('\0'));
  EXPECT_FALSE(none.IsChar('\0'));
  EXPECT_EQ(none.scan(), -1);

  EXPECT_TRUE(y.IsChar('y'));
  EXPECT_FALSE(y.IsChar('Y'));
  EXPECT_TRUE(y.IsLetter('Y'));
  EXPECT_TRUE(y.IsLetter('y'));
  EXPECT_TRUE(Key::Char('Y').IsLetter('y'));
  EXPECT_FALSE(y.IsLetter('N'));
  EXPECT_FALSE(y.IsExtended());
  EXPECT_EQ(y.ch(), 'y');
  EXPECT_EQ(y.scan(), -1);
  EXPECT_FALSE(y.alt());
  // '[' is 0x5B and '{' is 0x7B, which differ by 0x20 just as 'S' and 's' do, so folding case by
  // that bit alone would wrongly match them.
  EXPECT_FALSE(Key::Char('[').IsLetter('{'));  // only letters fold their case

  EXPECT_TRUE(f1.IsExtended());
  EXPECT_TRUE(f1.IsExtended(scan::F1));
  EXPECT_FALSE(f1.IsExtended(scan::F2));
  EXPECT_FALSE(f1.IsChar());
  // An extended key gives a zero byte here, the same character as the Ctrl+@ key above, so callers
  // need IsChar() or IsExtended() to tell the two apart.
  EXPECT_EQ(f1.ch(), '\0');
  EXPECT_EQ(f1.scan(), scan::F1);
  EXPECT_FALSE(f1.alt());
  // Scan code 59 and ';' (also 59) are different keys.
  EXPECT_NE(f1, Key::Char(';'));
  EXPECT_FALSE(f1.IsLetter(';'));

  EXPECT_TRUE(altS.IsExtended(31));
  EXPECT_TRUE(altS.alt());
  EXPECT_EQ(altS, Key::Alt('S'));
  EXPECT_NE(altS, Key::Extended(31));  // the same code without Alt held

  Key k = f1;
  k.clear();
  EXPECT_EQ(k, none);
  EXPECT_EQ(keys::Enter, Key::Char('\r'));
  EXPECT_EQ(keys::Esc, Key::Char('\033'));
}

TEST(Key, AltScanCodesFollowTheKeyboardRows) {
  // Codes run on along a keyboard row: q to p is 16 to 25, a to l is 30 to 38 and z to m is 44 to
  // 50. Digits start at 120 for 1, with 0 coming after 9 at 129. A character without an Alt code
  // gives 0.
  const std::pair<char, int> cases[] = {{'q', 16},  {'P', 25},  {'a', 30},  {'L', 38}, {'z', 44}, {'m', 50},
                                        {'1', 120}, {'9', 128}, {'0', 129}, {'!', 0},  {' ', 0},  {'\0', 0}};
  for (const auto& [c, code] : cases) EXPECT_EQ(AltScanCode(c), code) << "'" << c << "'";
}

TEST(KeyNames, ParseEveryForm) {
  const std::pair<const char*, std::optional<Key>> cases[] = {
      {"Enter", keys::Enter},
      {"eNTER", keys::Enter},
      {"Esc", keys::Esc},
      {"Backspace", keys::Backspace},
      {"Tab", keys::Tab},
      {"Space", Key::Char(' ')},
      {"Up", Key::Extended(scan::Up)},
      {"pgdn", Key::Extended(scan::PgDn)},
      {"Delete", Key::Extended(scan::Delete)},
      {"F1", Key::Extended(scan::F1)},
      {"F10", Key::Extended(scan::F10)},
      {"Alt+s", Key::Alt('S')},
      {"ALT+0", Key::Alt('0')},
      {"Ctrl+c", Key::Char('\3')},
      {"Ctrl+Z", Key::Char('\32')},
      {"y", Key::Char('y')},
      {"+", Key::Char('+')},
      {"", std::nullopt},
      {"F11", std::nullopt},
      {"Alt+!", std::nullopt},
      {"Alt+", std::nullopt},
      {"Ctrl+1", std::nullopt},
      {"Enterx", std::nullopt},
  };
  // Named keys and prefixes match in either case, but a single character stands for itself. Ctrl+Z
  // becomes character 26, octal 32, as Z is the 26th letter. A prefix needs a character it can
  // combine with, so Alt+! and Ctrl+1 give nullopt.
  for (const auto& [name, want] : cases) EXPECT_EQ(ParseKeyName(name), want) << "'" << name << "'";
  EXPECT_TRUE(ParseKeyName("Alt+F")->alt());
  EXPECT_FALSE(ParseKeyName("F1")->alt());
}

TEST(KeyNames, NameEveryKindAndReadBack) {
  // These names use the exact spelling KeyName writes, since the comparison below does not ignore
  // case as parsing does.
  for (const char* name :
       {"Enter", "Esc",  "Backspace", "Tab",    "Space", "Up", "Down", "Left", "Right", "Home", "End",
        "PgUp",  "PgDn", "Insert",    "Delete", "F1",    "F5", "F10",  "a",    "Z",     "~"}) {
    const std::optional<Key> key = ParseKeyName(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(KeyName(*key), name);
  }
  EXPECT_EQ(KeyName(Key()), "(none)");
  EXPECT_EQ(KeyName(Key::Char('\3')), "Chr3");
  // The byte is taken as unsigned: 0xB0 is 176, even where char is signed and would hold -80.
  EXPECT_EQ(KeyName(Key::Char('\xB0')), "Chr176");
  // An Alt key is named by its scan code alone, so the name does not show that Alt was held.
  EXPECT_EQ(KeyName(Key::Alt('f')), "Ext33");
  EXPECT_EQ(KeyName(Key::Extended(15)), "Ext15");
}

}  // namespace
}  // namespace lm

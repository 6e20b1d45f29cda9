// The text helpers at their edges: empty texts, all blanks, NULs, widths
// shorter and longer than the text, bytes outside ASCII.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

using namespace std::string_literals;

TEST(Text, TrimmedDropsOnlyTrailingBlanks) {
  struct Case {
    std::string in, trimmed, stored;
  };
  const Case cases[] = {
      {"", "", ""},
      {"    ", "", ""},
      {"Dallas       ", "Dallas", "Dallas"},
      {"  N.Y. Jets  ", "  N.Y. Jets", "  N.Y. Jets"},  // leading blanks kept
      {"a b", "a b", "a b"},
      {"Miami\0\0\0"s, "Miami\0\0\0"s, "Miami"},  // NULs end only a stored field
      {"Miami \0  "s, "Miami \0"s, "Miami"},
      {"\0\0\0\0"s, "\0\0\0\0"s, ""},
      {"\0Ok"s, "\0Ok"s, "\0Ok"s},
      {"\xB5\xC6  ", "\xB5\xC6", "\xB5\xC6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trimmed(c.in), c.trimmed) << '"' << c.in << '"';
    EXPECT_EQ(TrimmedStored(c.in), c.stored) << '"' << c.in << '"';
  }
  EXPECT_EQ(TrimmedLeft("   $1,234.50"), "$1,234.50");
  EXPECT_EQ(TrimmedLeft(" 7 "), "7 ");  // trailing blanks kept
  EXPECT_EQ(TrimmedLeft("    "), "");
  EXPECT_EQ(TrimmedLeft(""), "");
  EXPECT_EQ(TrimmedLeft("\0 x"s), "\0 x"s);
}

TEST(Text, LetterCaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(Capitals("San Diego 49ers!"), "SAN DIEGO 49ERS!");
  EXPECT_EQ(Lowered("San Diego 49ERS!"), "san diego 49ers!");
  // CP437 bytes (accented letters, frame lines) and NULs pass unchanged.
  const std::string high = "\x82\x85\xE9\xC9\xB3\0z"s;
  EXPECT_EQ(Capitals(high), "\x82\x85\xE9\xC9\xB3\0Z"s);
  EXPECT_EQ(Lowered(high), high);
  EXPECT_EQ(Capitals("@[`{"), "@[`{");  // the neighbours of the letters
  EXPECT_EQ(Lowered("@[`{"), "@[`{");
  EXPECT_EQ(Capitals(""), "");
}

TEST(Text, PaddingAndAligning) {
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(-4), "");
  EXPECT_EQ(Fitted("Denver", 9), "Denver   ");
  EXPECT_EQ(Fitted("Philadelphia", 5), "Phila");  // cut
  EXPECT_EQ(Fitted("", 2), "  ");
  EXPECT_EQ(Fitted("abc", 0), "");
  EXPECT_EQ(PaddedTo("Denver", 9), "Denver   ");
  EXPECT_EQ(PaddedTo("Philadelphia", 5), "Philadelphia");  // never cut
  EXPECT_EQ(RightAligned("7", 4), "   7");
  EXPECT_EQ(RightAligned("-12.5", 3), "-12.5");  // never cut
  EXPECT_EQ(RightAligned("", 2), "  ");
  EXPECT_EQ(RightAligned("ab", 2), "ab");
}

}  // namespace
}  // namespace lm

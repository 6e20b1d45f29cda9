// Picture formatting of number texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format_number.h"
#include "common/numbers.h"

namespace lm {
namespace {

// Each result is as wide as its picture. When the number needs more room, the rightmost characters
// are kept and the first of them becomes "%": 1234567 under "$$#####" would be "$1234567", eight
// characters for seven places, so the last seven are kept and "%234567" comes out.
TEST(FormatNumber, PicturesTheProgramUses) {
  struct Case {
    const char* picture;
    const char* text;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"$$######,.##", " 1234.5", "   $1,234.50"},
      {"$$######,.##", "-1234.5", "  -$1,234.50"},
      {"+$$######,.##", " 1234.5", "   +$1,234.50"},
      {"######,.##", " .5", "      0.50"},
      {"+###.#", " 12.25", " +12.3"},
      {"+###.#", " 9.96", " +10.0"},  // carry into a new leading digit
      {"+###.#", "-.05", "  -0.1"},
      {"+###.#", "-.04", "  -0.0"},     // rounds to zero, keeps its sign
      {"+###.#", " 999.95", "%000.0"},  // overflow
      {"$$#####", " 0", "     $0"},
      {"$$#####", " 1234567", "%234567"},
      // Grouping, signs and rounding beyond the examples.
      {"$$######,.##", " 1234567", "%,234,567.00"},
      {"$$######,.##", " 999.999", "   $1,000.00"},
      {"$$######,.##", "-12", "     -$12.00"},
      {"######,.##", " 123", "    123.00"},
      {"######,.##", " 1000000", "%00,000.00"},
      {"##,,.##", " 1234", "1234.00"},  // grouping needs exactly one ","
      {"+###.#", " 0", "  +0.0"},
      {"+###.#", " 3", "  +3.0"},
      {"+###.#", "-3.5", "  -3.5"},
      {"+###.#", " .04", "  +0.0"},
      {"###.#", " 7.25", "  7.3"},  // half up on the first dropped digit
      {"###.#", " 7.249", "  7.2"},
      {"$$#####", " 12.5", "    $13"},
      {"$$#####", "-.4", "    -$0"},
      {"**$####", " 42", "****$42"},
      {"**###", " 42", "***42"},
      {"######,.##", "-5", "     -5.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.text, c.picture), c.result) << c.picture << " with [" << c.text << "]";
    // The width has to hold for the overflow cases too, since a longer result would push whatever
    // follows it out of its column.
    EXPECT_EQ(FormatNumber(c.text, c.picture).size(), std::string(c.picture).size());
  }
}

// The exponent moves the decimal point before the picture is applied, and D is read like E.
// 1.234568E+07 becomes 12345680, whose "$12,345,680.00" is two characters too long and ends as
// "%,345,680.00". 5E-03 is .005 and rounds up to 0.01, while 1E-04 leaves 0.00.
TEST(FormatNumber, ExponentTexts) {
  struct Case {
    const char* picture;
    const char* text;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"$$######,.##", " 1.234568E+07", "%,345,680.00"},
      {"######,.##", " 1.5E+03", "  1,500.00"},
      {"######,.##", " 1E-04", "      0.00"},
      {"######,.##", " 5E-03", "      0.01"},
      {"+###.#", "-2.5D+01", " -25.0"},
      {"######,.##", " 1.25E-01", "      0.13"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.text, c.picture), c.result) << c.picture << " with [" << c.text << "]";
}

// The two functions are chained here: the leading blank or minus that NumberText writes is the
// sign FormatNumber expects, so a change to either text form shows up in this test.
TEST(FormatNumber, FormatsTheStandardNumberTextOfReals) {
  EXPECT_EQ(FormatNumber(NumberText(1234.5f), "$$######,.##"), "   $1,234.50");
  EXPECT_EQ(FormatNumber(NumberText(-0.05f), "+###.#"), "  -0.1");
  EXPECT_EQ(FormatNumber(NumberText(-27.5f), "$$######,.##"), "     -$27.50");
}

}  // namespace
}  // namespace lm

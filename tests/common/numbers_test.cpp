// The standard number text and rounding.
#include <gtest/gtest.h>

#include <vector>

#include "common/numbers.h"

namespace lm {
namespace {

// The first character is the sign's place: a blank for zero and above, a minus below zero.
TEST(NumberText, Integers) {
  EXPECT_EQ(NumberText(int16_t{42}), " 42");
  EXPECT_EQ(NumberText(int16_t{-7}), "-7");
  EXPECT_EQ(NumberText(int16_t{0}), " 0");
  EXPECT_EQ(NumberText(int16_t{-32768}), "-32768");
  EXPECT_EQ(NumberText(int32_t{960915}), " 960915");
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // written as one negated int literal.
  EXPECT_EQ(NumberText(int32_t{-2147483647 - 1}), "-2147483648");
}

// At most seven significant digits are kept, and no zero stands before the point. 9999999 still
// fits as plain digits, but 12345678 needs eight and becomes 1.234568E+07. On the small side
// .0012345 stays plain while .0001 turns into 1E-04.
TEST(NumberText, SinglePrecision) {
  struct Case {
    float v;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {3.0f, " 3"},
      {-110.0f, "-110"},
      {1234.5f, " 1234.5"},
      {0.1f, " .1"},
      {2.0f / 3.0f, " .6666667"},
      {100.0f / 3.0f, " 33.33333"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {12345678.0f, " 1.234568E+07"},
      {1e7f, " 1E+07"},
      {-3e20f, "-3E+20"},
      {0.001f, " .001"},
      {0.0012345f, " .0012345"},
      {0.0001f, " 1E-04"},
      {-0.00025f, "-2.5E-04"},
      {1.5e-10f, " 1.5E-10"},
      {27.5f, " 27.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.v), c.text) << c.v;
}

// Only an exact half looks at the neighbour's parity: 2.5 gives 2, but 2.5000001 gives 3. Values
// beyond the 32-bit range stop at its limits, as 1e12 does at 2147483647.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double v;
    int32_t r;
  };
  const std::vector<Case> cases = {
      {2.5, 2}, {3.5, 4},       {-2.5, -2},         {-3.5, -4},
      {0.5, 0}, {-0.5, 0},      {1.5, 2},           {2.4, 2},
      {2.6, 3}, {-2.6, -3},     {-2.4, -2},         {0.0, 0},
      {7.0, 7}, {2.5000001, 3}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
  // The 16-bit form stops at its limits too; plain wrapping would turn 40000 into -25536.
  EXPECT_EQ(RoundHalfEven16(40000.0), 32767);
  EXPECT_EQ(RoundHalfEven16(-40000.0), -32768);
  EXPECT_EQ(RoundHalfEven16(-12.5), -12);
}

TEST(IntDiv, TruncatesTowardZero) {
  EXPECT_EQ(IntDiv(7, 2), 3);
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(7, -2), -3);
}

}  // namespace
}  // namespace lm

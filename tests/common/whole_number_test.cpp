/*
 * Checks that ParseWholeNumber takes plain digits, leading zeros included, when the value lies
 * within both limits, and returns no value for signs, blanks, letters, empty text or numbers out
 * of range.
 */
#include "common/whole_number.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(ParseWholeNumber, DigitsOnlyWithinTheRange) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"1", 1},
      {"21", 21},
      {"07", 7},
      {"0", std::nullopt},  // below 1
      {"22", std::nullopt},
      {"", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {"3 ", std::nullopt},
      {"3a", std::nullopt},
      {"9999999999", std::nullopt},  // ten digits
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text, 1, 21), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace lm

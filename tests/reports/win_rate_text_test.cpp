// A record's win rate with its interval as text, for the intervals worked
// out by hand beside the win rate.
#include "reports/win_rate_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

TEST(WinRateText, PercentagesWithOneDecimal) {
  struct Case {
    int wins, losses;
    const char* text;
  };
  const Case cases[] = {
      {107, 94, "53.2% (46.3-60.0)"},
      {1, 2, "33.3% (6.1-79.2)"},
      {0, 10, "0.0% (0.0-27.8)"},
      {10, 0, "100.0% (72.2-100.0)"},
      {1, 0, "100.0% (20.7-100.0)"},
      {0, 0, "-"},  // pushes only: no rate
  };
  for (const Case& c : cases) EXPECT_EQ(WinRateText(c.wins, c.losses), c.text) << c.wins << "-" << c.losses;
}

}  // namespace
}  // namespace lm

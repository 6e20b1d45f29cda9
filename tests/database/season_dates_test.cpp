#include "support/classic_season.h"
#include "database/season_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "records/season_files.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

TEST(SeasonDates, DateTextIsReadAsItsLeadingNumber) {
  struct Case {
    std::string text;
    int32_t value;
  };
  const Case cases[] = {
      {"960901", 960901}, {"  0901", 901},           {"9609  ", 9609},     {"      ", 0},
      {"ab1234", 0},      {std::string(6, '\0'), 0}, {"96 09 01", 960901}, {"-1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTextValue(c.text), c.value) << "[" << c.text << "]";
}

TEST(SeasonDates, WeekDatesComeFromTheScheduleHeaderAndAShortFileGivesZeros) {
  test::TempDir dir;
  // Bytes 60.. hold the week dates: week 1 "960901", week 2 blanks, week 3 "961" and the file ends.
  std::string bytes(60, '\0');
  bytes += "960901" + std::string(6, ' ') + "961";
  dir.Write(kScheduleFile, bytes);
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir.path(), kScheduleFile, false));
  const auto d = ReadWeekDates(f, kClassicShape);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 960901);
  EXPECT_EQ(d[2], 0);
  EXPECT_EQ(d[3], 961);
  for (int w = 4; w <= 21; ++w) EXPECT_EQ(d[static_cast<size_t>(w)], 0) << w;
}

TEST(SeasonDates, CurrentWeekComparesWholeDates) {
  WeekDateTable dates{};
  const int32_t weekly[] = {960901, 960908, 960915};
  for (int w = 1; w <= 3; ++w) dates[static_cast<size_t>(w)] = weekly[w - 1];
  EXPECT_EQ(CurrentWeekFor(dates, 21, 960901), 1);  // on the week's date
  EXPECT_EQ(CurrentWeekFor(dates, 21, 960902), 2);
  EXPECT_EQ(CurrentWeekFor(dates, 21, 960916), 21);  // after every date; the zeros never count
  EXPECT_EQ(CurrentWeekFor(dates, 21, 261222), 21);  // a date of this century is later, not earlier
  EXPECT_LT(WholeDate(950420), WholeDate(kEarliestToday));
  EXPECT_GT(WholeDate(1222), WholeDate(kEarliestToday));  // 2000-12-22
}

}  // namespace
}  // namespace lm

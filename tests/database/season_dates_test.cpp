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

// The 1999 season: its last regular week and its playoffs fall in January
// 2000, whose two-digit dates are smaller numbers than 1999's.
TEST(SeasonDates, ASeasonWhosePlayoffsFallInJanuary2000) {
  WeekDateTable dates{};
  const int32_t weekly[] = {990912, 990919, 990926, 991003, 991010, 991017, 991024, 991031, 991107, 991114, 991121,
                            991128, 991205, 991212, 991219, 991226, 102, 109, 115, 123, 130};
  for (int w = 1; w <= 21; ++w) dates[static_cast<size_t>(w)] = weekly[w - 1];
  struct Case {
    int32_t today;
    int week;
  };
  const Case cases[] = {
      {990901, 1},  {990912, 1}, {990913, 2}, {991220, 16}, {991227, 17}, {991231, 17}, {101, 17}, {102, 17},
      {103, 18},    {110, 19},   {116, 20},   {124, 21},    {130, 21},    {200, 21},    {261222, 21},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentWeekFor(dates, 21, c.today), c.week) << c.today;
  EXPECT_LT(WholeDate(991231), WholeDate(101));
  EXPECT_EQ(WholeDate(991231), 19991231);
  EXPECT_EQ(WholeDate(101), 20000101);
  EXPECT_EQ(WholeDate(941231), 20941231);
  EXPECT_EQ(WholeDate(950101), 19950101);
  // The 2023 season of 22 weeks: its final in February 2024.
  WeekDateTable recent{};
  for (int w = 1; w <= 22; ++w) recent[static_cast<size_t>(w)] = w <= 17 ? 230900 + w : 240100 + w;
  EXPECT_EQ(CurrentWeekFor(recent, 22, 231231), 18);
  EXPECT_EQ(CurrentWeekFor(recent, 22, 240122), 22);
  EXPECT_EQ(CurrentWeekFor(recent, 22, 240121), 21);
  // A day as YYMMDD, and which days the program runs on.
  EXPECT_EQ(YymmddOf(2000, 1, 9), 109);
  EXPECT_EQ(YymmddOf(1999, 12, 31), 991231);
  EXPECT_EQ(YymmddOf(1994, 12, 31), -1);
  EXPECT_TRUE(IsAcceptedToday(109));
  EXPECT_TRUE(IsAcceptedToday(940101));  // 2094
  EXPECT_FALSE(IsAcceptedToday(-1));
  EXPECT_FALSE(IsAcceptedToday(950420));
}

}  // namespace
}  // namespace lm

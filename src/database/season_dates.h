// Season dates: six-digit YYMMDD numbers with a two-digit year.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/season_shape.h"

namespace lm {

// The date as YYYYMMDD for comparisons across the century: two-digit years
// 95..99 are 19xx, 00..94 are 20xx.
constexpr int32_t WholeDate(int32_t yymmdd) {
  const int32_t yy = yymmdd / 10000;
  return (yy >= 95 ? 19000000 : 20000000) + yymmdd;
}

// Entry 0 today, entries 1..the season's weeks the week dates (YYMMDD, 0 = none).
using WeekDateTable = std::array<int32_t, kMaxWeeks + 1>;

// The first date the program accepts as today: 21 April 1995.
constexpr int32_t kEarliestToday = 950421;

// A day as YYMMDD: a year before 1995, which two digits cannot tell from
// the years 2000-2094, is -1, a date the program never accepts as today.
constexpr int32_t YymmddOf(int year, int month, int day) {
  return year < 1995 ? -1 : (year % 100) * 10000 + month * 100 + day;
}

// Whether the program runs on this day: from 21 April 1995 on.
constexpr bool IsAcceptedToday(int32_t yymmdd) {
  return yymmdd >= 0 && WholeDate(yymmdd) >= WholeDate(kEarliestToday);
}

// The week being worked on: the first week before the final whose date is on
// or after today (compared as whole dates); the final's week when none is. A
// week date of 0 (none stored) never qualifies.
constexpr int CurrentWeekFor(const WeekDateTable& weekDates, int weeks, int32_t today) {
  for (int w = 1; w < weeks; ++w) {
    const int32_t d = weekDates[static_cast<size_t>(w)];
    if (d != 0 && WholeDate(d) >= WholeDate(today)) return w;
  }
  return weeks;
}

// Whether today lies outside the season: before its first week's date or
// after its last (compared as whole dates), or the season holds no dates.
// The week to work on is then the first week without results.
constexpr bool IsOutsideSeason(const WeekDateTable& weekDates, int weeks, int32_t today) {
  int32_t first = 0, last = 0;
  for (int w = 1; w <= weeks; ++w) {
    const int32_t d = weekDates[static_cast<size_t>(w)];
    if (d == 0) continue;
    if (first == 0 || WholeDate(d) < WholeDate(first)) first = d;
    if (last == 0 || WholeDate(d) > WholeDate(last)) last = d;
  }
  return first == 0 || WholeDate(today) < WholeDate(first) || WholeDate(today) > WholeDate(last);
}

// The number a stored date text stands for, read leniently: blanks
// (and NUL bytes) are skipped, an optional sign, then digits up to the first
// other character; no digits give 0.
int32_t DateTextValue(std::string_view text);

class SeasonFile;

// The week dates of the schedule (six characters each), read at once; entry
// 0 is left 0 for the caller's today.
WeekDateTable ReadWeekDates(SeasonFile& schedule, const SeasonShape& shape);

}  // namespace lm

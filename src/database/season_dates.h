// Season dates: six-digit YYMMDD numbers with a two-digit year.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lm {

// The date as YYYYMMDD for comparisons across the century: two-digit years
// 50..99 are 19xx, 00..49 are 20xx.
constexpr int32_t WholeDate(int32_t yymmdd) {
  const int32_t yy = yymmdd / 10000;
  return (yy >= 50 ? 19000000 : 20000000) + yymmdd;
}

// The first date the program accepts as today: 21 April 1995.
constexpr int32_t kEarliestToday = 950421;

// The week being worked on: the first week 1..20 whose date is on or after
// today (compared as whole dates); 21 when none is. A week date of 0 (none
// stored) never qualifies.
constexpr int CurrentWeekFor(const std::array<int32_t, 22>& weekDates, int32_t today) {
  for (int w = 1; w <= 20; ++w) {
    const int32_t d = weekDates[static_cast<size_t>(w)];
    if (d != 0 && WholeDate(d) >= WholeDate(today)) return w;
  }
  return 21;
}

// The number a stored date text stands for, read leniently: blanks
// (and NUL bytes) are skipped, an optional sign, then digits up to the first
// other character; no digits give 0.
int32_t DateTextValue(std::string_view text);

class SeasonFile;

// The week dates of SCHED96P.DAT (weeks 1..21, six characters each), read at
// once; entry 0 is left 0 for the caller's today.
std::array<int32_t, 22> ReadWeekDates(SeasonFile& schedule);

}  // namespace lm

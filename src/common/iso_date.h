// Dates as people type them on a command line and in CSV files: YYYY-MM-DD.
#pragma once

#include <optional>
#include <string_view>

namespace lm {

struct CalendarDay {
  int year = 0;   // four digits
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// A real calendar date written as YYYY-MM-DD (four, two and two digits);
// none for anything else, such as 1996-02-30 or 1996-9-1.
std::optional<CalendarDay> ParseIsoDate(std::string_view text);

}  // namespace lm

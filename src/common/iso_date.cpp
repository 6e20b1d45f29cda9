/*
 * Checks the fixed shape first, then the digits, and leaves month lengths and leap years to
 * std::chrono.
 */
#include "common/iso_date.h"

#include <chrono>

namespace lm {

std::optional<CalendarDay> ParseIsoDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (size_t k = starts[p]; k < starts[p] + lengths[p]; ++k) {
      if (s[k] < '0' || s[k] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (s[k] - '0');
    }
  }
  const std::chrono::year_month_day ymd{std::chrono::year{parts[0]},
                                        std::chrono::month{static_cast<unsigned>(parts[1])},
                                        std::chrono::day{static_cast<unsigned>(parts[2])}};
  // Month 0 or 13 and day 0 fail here too; 1996-02-29 passes, 1995-02-29 does not.
  if (!ymd.ok()) return std::nullopt;
  return CalendarDay{parts[0], parts[1], parts[2]};
}

}  // namespace lm

/*
 * Turns the week dates kept as text in the schedule into a table of numbers indexed by week.
 * ReadWeekDates fetches all the six-byte records in one read and passes each slice to
 * DateTextValue, which accepts any text.
 */
#include "database/season_dates.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

int32_t DateTextValue(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\0') s.push_back(c);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    v = v * 10 + (s[i] - '0');
    // Stopping above 99999999 keeps the result within int32_t: the last step that can run gives at
    // most 99999999 * 10 + 9 = 999999999.
    if (v > 99999999) break;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

WeekDateTable ReadWeekDates(SeasonFile& schedule, const SeasonShape& shape) {
  WeekDateTable dates{};
  const std::vector<uint8_t> bytes = schedule.ReadRecords(6, shape.ScheduleWeekDateRecord(1), shape.Weeks());
  for (int w = 1; w <= shape.Weeks(); ++w) {
    const size_t at = static_cast<size_t>((w - 1) * 6);
    // Weeks beyond the bytes received keep the 0 that means no date.
    if (at >= bytes.size()) break;
    const size_t n = std::min<size_t>(6, bytes.size() - at);
    dates[static_cast<size_t>(w)] =
        DateTextValue(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), n));
  }
  return dates;
}

}  // namespace lm

/*
 * Reads sign, whole digits and fraction in one pass and judges them together at the end, in
 * integer tenths.
 */
#include "common/half_points.h"

namespace lm {

std::optional<int> ParseHalfPoints(std::string_view s, bool allowNegative) {
  size_t k = 0;
  bool negative = false;
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
  int whole = 0;
  size_t digits = 0;
  while (k < s.size() && s[k] >= '0' && s[k] <= '9' && digits < 4) whole = whole * 10 + (s[k++] - '0'), ++digits;
  int tenth = 0;
  if (k < s.size() && s[k] == '.') {
    ++k;
    if (k < s.size() && s[k] >= '0' && s[k] <= '9') tenth = s[k++] - '0', ++digits;
    while (k < s.size() && s[k] == '0') ++k;
  }
  // A stray character or a fifth whole digit leaves k short of the end, and a lone "." has no
  // digits.
  if (digits == 0 || k != s.size() || (tenth != 0 && tenth != 5) || (negative && !allowNegative)) return std::nullopt;
  const int v = whole * 10 + tenth;
  if (v >= 1000) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace lm

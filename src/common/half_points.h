// Betting lines as people type them: whole or half points.
#pragma once

#include <optional>
#include <string_view>

namespace lm {

// A line in points, a whole or half point of magnitude below 100, such as
// -3.5, 7, +2.50 or .5: its value in tenths (-995..995). A sign is taken
// only when allowNegative ("-" then is refused for a totals line). None for
// anything else: other fractions (-15.3), blanks, 100 or more.
std::optional<int> ParseHalfPoints(std::string_view text, bool allowNegative);

}  // namespace lm

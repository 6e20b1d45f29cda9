// Whole numbers as people type them in command-line arguments.
#pragma once

#include <optional>
#include <string_view>

namespace lm {

// A number of digits only (no sign, no blanks, at most nine digits) within
// lo..hi; none for anything else.
std::optional<int> ParseWholeNumber(std::string_view text, int lo, int hi);

}  // namespace lm

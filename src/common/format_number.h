// Picture formatting of number texts: money columns and signed spreads.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// Formats numberText (a number's NumberText) with a picture such as
// "$$#####", "+###.#" or "######,.##".
std::string FormatNumber(std::string_view numberText, std::string_view picture);

}  // namespace lm

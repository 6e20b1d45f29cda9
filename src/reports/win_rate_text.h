// A record's win rate with its interval as text.
#pragma once

#include <string>

namespace lm {

// "53.2% (46.3-60.0)", percentages with one decimal; "-" without a win or a loss.
std::string WinRateText(int wins, int losses);

}  // namespace lm

/*
 * Takes plain digits only; the limit of nine keeps the running value, at most 999999999, inside an
 * int.
 */
#include "common/whole_number.h"

namespace lm {

std::optional<int> ParseWholeNumber(std::string_view text, int lo, int hi) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace lm

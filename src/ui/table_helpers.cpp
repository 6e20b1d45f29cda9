// Table and text helpers.
#include "ui/table_helpers.h"

#include <algorithm>

namespace lm {

int StrLength(std::string_view text) { return static_cast<int>(text.size()); }

// The unsigned cast keeps codes above 127 positive, so none can be mistaken for -1.
int FirstCharCode(std::string_view text) { return text.empty() ? -1 : static_cast<unsigned char>(text.front()); }

int MinInt(int a, int b) { return std::min(a, b); }

int LastUsed(const std::vector<std::string>& table, int count) {
  // An empty table starts n at -1, so the loop is passed over and 0 returned.
  for (int n = std::min(count, static_cast<int>(table.size()) - 1); n >= 1; --n)
    if (!table[static_cast<size_t>(n)].empty()) return n;
  return 0;
}

}  // namespace lm

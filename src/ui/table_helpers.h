// Small table and text helpers of the toolkit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lm {

int StrLength(std::string_view text);
int FirstCharCode(std::string_view text);  // -1 for empty text
int MinInt(int a, int b);
// Highest index 1..count of table (index 0 unused) holding a non-empty string.
int LastUsed(const std::vector<std::string>& table, int count);

}  // namespace lm

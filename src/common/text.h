// Small helpers for the fixed-width texts of screens, reports and records:
// trimming, letter case, padding and aligning. Letters are the ASCII ones:
// the program's texts are CP437 bytes, which no locale should change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

// The text without its trailing blanks.
std::string Trimmed(std::string_view text);
// The text without its leading blanks.
std::string TrimmedLeft(std::string_view text);
// A stored text field without its trailing blanks and NUL bytes (a field
// never written reads as NULs).
std::string TrimmedStored(std::string_view text);

// Letters a..z made capitals; every other byte kept.
std::string Capitals(std::string text);
// Letters A..Z made small; every other byte kept.
std::string Lowered(std::string text);

// n blanks (none for n <= 0).
std::string Blanks(int n);
// Exactly width characters: cut, or filled with blanks on the right.
std::string Fitted(std::string text, size_t width);
// At least width characters: filled with blanks on the right, never cut.
std::string PaddedTo(std::string text, size_t width);
// At least width characters: blanks before the text, never cut.
std::string RightAligned(std::string_view text, size_t width);

}  // namespace lm

// Trimming, letter case and padding of fixed-width texts.
#include "common/text.h"

namespace lm {

std::string Trimmed(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  // npos means an empty text or nothing but blanks.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimmedLeft(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string TrimmedStored(std::string_view text) {
  // The length 2 is needed: without it the set would end at the NUL and hold only the blank.
  const size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A negative n cast to size_t would ask for a huge string.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

std::string Fitted(std::string text, size_t width) {
  // resize cuts as well as fills: with width 3, "ABCD" gives "ABC" and "A" gets two blanks.
  text.resize(width, ' ');
  return text;
}

std::string PaddedTo(std::string text, size_t width) {
  // Without the test, resize would cut a longer text.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(std::string_view text, size_t width) {
  // Tested before subtracting, as the unsigned difference would wrap for a longer text.
  std::string out = text.size() < width ? std::string(width - text.size(), ' ') : std::string();
  return out.append(text);
}

}  // namespace lm

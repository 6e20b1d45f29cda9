/*
 * Makes messages fit where they are shown: FitFault drops a fault's opening words before it cuts
 * the end, and ShownText escapes and shortens quoted input.
 */
#include "common/fault_text.h"

namespace lm {

std::string FitFault(const std::string& what, const std::string& fault, size_t width) {
  std::string text = what + fault;
  if (text.size() <= width) return text;
  for (const char* verb : {"Cannot write ", "Cannot open ", "Cannot read ", "Cannot create "}) {
    const std::string v = verb;
    if (fault.compare(0, v.size(), v) == 0) {
      text = what + fault.substr(v.size());
      break;
    }
  }
  return text.substr(0, width);
}

std::string ShownText(std::string_view text, size_t most) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  size_t shown = 0;
  for (const char ch : text) {
    if (shown == most) {
      out += "...";
      break;
    }
    // Unsigned, as a negative char would index kHex below its start.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
    // Counts bytes of text, so one escaped byte adds four characters to out.
    ++shown;
  }
  return out;
}

}  // namespace lm

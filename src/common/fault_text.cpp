/*
 * Fits a fault into a narrow window by giving up its leading verb before any of the file name or
 * the reason is cut.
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

}  // namespace lm

// A fault message shortened to the width of the window that shows it.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

// what followed by the fault, within width characters: the fault as it is
// when it fits, else without its leading "Cannot write " (or "Cannot open ",
// "Cannot read "), so that the file's name and the reason stay; cut only
// when even that is too long.
std::string FitFault(const std::string& what, const std::string& fault, size_t width);

}  // namespace lm

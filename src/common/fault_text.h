// A fault message shortened to the width of the window that shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

// what followed by the fault, within width characters: the fault as it is
// when it fits, else without its leading "Cannot write " (or "Cannot open ",
// "Cannot read "), so that the file's name and the reason stay; cut only
// when even that is too long.
std::string FitFault(const std::string& what, const std::string& fault, size_t width);

// Text read from a file or typed by a user as a message quotes it: bytes
// other than printable ASCII as \xHH (so that no control character reaches
// the terminal), at most most characters of it, then "..." when cut.
std::string ShownText(std::string_view text, size_t most = 40);

}  // namespace lm

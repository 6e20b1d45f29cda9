// The names in a directory.
#pragma once

#include <string>
#include <vector>

namespace lm {

// The names of dir's entries ("" is the current directory), without "." and
// "..", sorted. False with *error ("Cannot read DIR: reason") when the
// directory cannot be read.
bool ListDirectory(const std::string& dir, std::vector<std::string>* names, std::string* error);

}  // namespace lm

// The files of the shipped season, as the program carries them.
#pragma once

#include <string>

#include "database/shipped_season.h"

namespace lm::test {

// The bytes of the shipped file name ("" when no such file is shipped).
inline std::string Shipped(const char* name) {
  const ShippedFile* f = FindShippedFile(name);
  return f ? std::string(reinterpret_cast<const char*>(f->data), f->size) : std::string();
}

}  // namespace lm::test

// Bytes this process has written so far (all descriptors), from /proc/self/io;
// the measuring programs take differences of it around a screen flush.
#pragma once

#include <fstream>
#include <string>

namespace lm::bench {

inline long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value)
    if (name == "wchar:") return value;
  return -1;
}

}  // namespace lm::bench

/*
 * Collects a directory's entry names in one pass into the caller's vector and sorts them by byte
 * value, so the result does not depend on the order the file system returns them in.
 */
#include "platform/directory_list.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lm {

bool ListDirectory(const std::string& dir, std::vector<std::string>* names, std::string* error) {
  // Cleared before the open, so a failure leaves an empty list.
  names->clear();
  const std::string path = dir.empty() ? "." : dir;
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) {
    if (error) *error = "Cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  ::closedir(d);
  std::sort(names->begin(), names->end());
  return true;
}

}  // namespace lm

// Whole files written safely: each one under a temporary name first, synced
// to the disk, then moved into place, so that a failure never leaves a
// half-written file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm {

struct OutputFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Writes the files into dir, which is made (with its parents) when missing.
// Without replace nothing is written when any of them exists already. All
// files are written and synced before the first is moved into place. On
// failure *error gets a message naming the file and the reason.
bool WriteFilesSynced(const std::string& dir, const std::vector<OutputFile>& files, bool replace, std::string* error);

// The first of the names that exists in dir, or "" when none does.
std::string FirstExisting(const std::string& dir, const std::vector<std::string>& names);

}  // namespace lm

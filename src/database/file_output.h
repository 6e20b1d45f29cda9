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

// The files of a season directory written all or nothing, for `init` and
// `import`. A directory that is missing or empty is built under a temporary
// name beside it (".NAME.new-XXXXXX", files synced) and renamed into place,
// so that no half-made season directory is ever seen under its name (one
// that such a build, cut short, left behind is removed by the next). In a
// directory that holds files (only with replace) the files are replaced in
// one transaction of the season's journal. False with *error on failure;
// *pending (when not null) is then true when the new files are in the
// journal and take the old ones' place when the season is next opened, and
// false when nothing was written.
bool WriteSeasonFiles(const std::string& dir, const std::vector<OutputFile>& files, bool replace, std::string* error,
                      bool* pending = nullptr);

// The first of the names that exists in dir, or "" when none does.
std::string FirstExisting(const std::string& dir, const std::vector<std::string>& names);

}  // namespace lm

// The sample seasons, found by name.
#include "cli/sample_data.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "common/whole_number.h"

namespace lm {

namespace {

// A row of the table of samples. A file of just two consecutive seasons is treated apart: its
// first season serves only as last season to the second.
struct SampleFile {
  int first, last;  // the seasons it holds
  const char* games;
  const char* teams;
};

// One line a file of data/.
constexpr SampleFile kSampleFiles[] = {
    {1995, 1996, "games-1995-1996.csv", "teams-1996.csv"},
    {2002, 2023, "games-2002-2023.csv", "teams-2002-2023.csv"},
};

// The error_code form does not throw: a path that is missing or cannot be looked at is just false.
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> SampleDataDirectories() {
  std::vector<std::string> dirs;
  char exe[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from its count n. When the
  // call fails, this directory is left out.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    // A program at /opt/bin/linemaker gives /opt/share/linemaker/data.
    const std::filesystem::path bin = std::filesystem::path(std::string(exe, static_cast<size_t>(n))).parent_path();
    dirs.push_back((bin.parent_path() / "share" / "linemaker" / "data").string());
  }
#ifdef LM_SOURCE_DATA_DIR
  dirs.emplace_back(LM_SOURCE_DATA_DIR);
#endif
  return dirs;
}

bool FindSampleSeason(const std::string& name, const std::vector<std::string>& dirs, SampleSeason* sample,
                      std::string* error) {
  // Without a dash, substr(0, npos) is the whole name and last takes the same year as first.
  const size_t dash = name.find('-');
  const std::optional<int> first = ParseWholeNumber(name.substr(0, dash), 1900, 2999);
  const std::optional<int> last =
      dash == std::string::npos ? first : ParseWholeNumber(name.substr(dash + 1), 1900, 2999);
  const SampleFile* file = nullptr;
  if (first && last && *first <= *last)
    for (const SampleFile& f : kSampleFiles)
      if (f.first <= *first && *last <= f.last) file = &f;
  // A file's first season is there as last season only: 1995 alone is no season to replay.
  if (file == nullptr || (*first == *last && *first == file->first && file->last == file->first + 1)) {
    *error =
        "there is no sample season '" + name + "'; the samples are 1996 (with 1995 as last season) and 2002 to 2023";
    return false;
  }
  // The games file decides the directory, and the teams path is built from the same one, so that
  // the two belong together.
  for (const std::string& dir : dirs) {
    const std::string games = dir + "/" + file->games;
    if (!IsRegularFile(games)) continue;
    sample->games = games;
    sample->teams = dir + "/" + file->teams;
    sample->first = *first;
    sample->last = *last;
    sample->twoSeasons = file->last == file->first + 1;
    // Only a single year out of the longer file is set as season: 2010 gives 2010, while 2002-2005
    // and 1996 leave it empty. The reset clears what an earlier call may have left in sample.
    sample->season.reset();
    if (*first == *last && !sample->twoSeasons) sample->season = *first;
    return true;
  }
  std::string where;
  for (const std::string& dir : dirs) where += (where.empty() ? "" : ", ") + dir;
  *error = std::string("the sample data file ") + file->games + " is not there (looked in " + where +
           "); it is installed with the program under share/linemaker/data";
  return false;
}

}  // namespace lm

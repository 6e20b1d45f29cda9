// A season for a benchmark: a real season of the sample data imported
// with results through a week, into "season" under a fresh directory of the
// system's temporary directory (on a disk, so that syncs cost what they
// cost). The directory, and whatever else a benchmark puts in it, goes with
// the object.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/import.h"

namespace lm::bench {

class ImportedSeason {
 public:
  // season 1996: from the 1995-96 files; a year 2002..2023: that season of
  // the 22-season files.
  explicit ImportedSeason(int resultsThrough, int season = 1996) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lmbench.XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    root_ = tmpl;
    path_ = root_ + "/season";
    const std::string data = LM_SAMPLE_DATA_DIR;
    std::string error;
    const bool classic = season == 1996;
    const std::string games = data + (classic ? "/games-1995-1996.csv" : "/games-2002-2023.csv");
    const std::string teams = data + (classic ? "/teams-1996.csv" : "/teams-2002-2023.csv");
    if (!ImportSeason(games, teams, path_, resultsThrough, false, &error, nullptr, classic ? 0 : season)) std::abort();
  }
  ~ImportedSeason() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ImportedSeason(const ImportedSeason&) = delete;
  ImportedSeason& operator=(const ImportedSeason&) = delete;

  const std::string& path() const { return path_; }  // the season directory
  const std::string& root() const { return root_; }  // the directory it is in

 private:
  std::string root_, path_;
};

}  // namespace lm::bench

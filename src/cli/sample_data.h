// The sample seasons shipped with the program (the CSV files of data/ in
// the source tree, installed under share/linemaker/data), found by name:
// `import --sample 1996`, `backtest --sample 1995-1996`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lm {

struct SampleSeason {
  std::string games;          // the games file's path
  std::string teams;          // the teams file's path
  std::optional<int> season;  // the one season asked for, when the file holds more than it and the one before
  int first = 0, last = 0;    // the seasons asked for (a year alone: first == last)
  bool twoSeasons = false;    // the file holds last season and this season only
};

// Where the sample data may be, in order: share/linemaker/data beside the
// program's bin directory (the installed files), then the source tree's
// data/.
std::vector<std::string> SampleDataDirectories();

// The files of a sample season given as YEAR or FIRST-LAST: 1996 or
// 1995-1996 (the file of 1995 and 1996), a year or range within 2002-2023
// (the file of those seasons, with the year when one is asked for). The
// first directory of dirs holding the games file is used. False with
// *error, one line, for a season there is no sample of, or when no
// directory holds its files.
bool FindSampleSeason(const std::string& name, const std::vector<std::string>& dirs, SampleSeason* sample,
                      std::string* error);

}  // namespace lm

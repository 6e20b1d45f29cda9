// The sample data's 2002-2023 seasons (teams by code, 32 teams): the files,
// a season imported from them, and rows cut from the games file as a user
// cuts them with grep.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/import.h"

namespace lm::test {

#ifdef LM_SAMPLE_DATA_DIR
inline const std::string kRecentGamesCsv = std::string(LM_SAMPLE_DATA_DIR) + "/games-2002-2023.csv";
inline const std::string kRecentTeamsCsv = std::string(LM_SAMPLE_DATA_DIR) + "/teams-2002-2023.csv";

inline bool HasRecentData() {
  return std::filesystem::exists(kRecentGamesCsv) && std::filesystem::exists(kRecentTeamsCsv);
}

// Imports season (0: the latest, 2023) of the 2002-2023 files into dir with
// results through week resultsThrough.
inline ::testing::AssertionResult ImportRecentSeason(const std::string& dir, int season, int resultsThrough) {
  std::string error;
  if (ImportSeason(kRecentGamesCsv, kRecentTeamsCsv, dir, resultsThrough, false, &error, nullptr, season))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

inline std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string x; std::getline(in, x, ',');) f.push_back(x);
  if (!line.empty() && line.back() == ',') f.emplace_back();
  return f;
}

// The games file's header and the rows keep(season, week) takes, each given
// to edit (its fields by column name) first when edit is set.
inline std::string RecentRows(const std::function<bool(int season, int week)>& keep,
                              const std::function<void(std::map<std::string, std::string>&)>& edit = nullptr) {
  std::ifstream in(kRecentGamesCsv);
  std::string header, line;
  std::getline(in, header);
  const std::vector<std::string> head = SplitCsvLine(header);
  std::string out = header + "\n";
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitCsvLine(line);
    if (f.size() < 2 || !keep(std::stoi(f[0]), std::stoi(f[1]))) continue;
    if (!edit) {
      out += line + "\n";
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < head.size() && i < f.size(); ++i) row[head[i]] = f[i];
    edit(row);
    for (size_t i = 0; i < head.size(); ++i) out += (i ? "," : "") + row[head[i]];
    out += "\n";
  }
  return out;
}

// A season's team numbers by code, from the teams file.
inline std::map<std::string, int> RecentTeamNumbers(int season) {
  std::ifstream in(kRecentTeamsCsv);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> head = SplitCsvLine(line);
  auto col = [&](const char* name) {
    for (size_t i = 0; i < head.size(); ++i)
      if (head[i] == name) return i;
    return head.size();
  };
  std::map<std::string, int> numbers;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitCsvLine(line);
    if (f.size() == head.size() && std::stoi(f[col("season")]) == season)
      numbers[f[col("code")]] = std::stoi(f[col("number")]);
  }
  return numbers;
}
#endif

}  // namespace lm::test
